# Writes the string table of the Windows resource library from the [strings]
# section of the text library detector/resources/VXDETECT.crl, so that both
# libraries say the same.  Escapes there: \r \n \t \s (blank) \\.
function rcText(text,    out, i, c, n) {
    out = ""
    for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (c == "\\" && i < length(text)) {
            n = substr(text, ++i, 1)
            if (n == "r" || n == "n" || n == "t" || n == "\\") out = out "\\" n
            else if (n == "s") out = out " "
            else { print "unknown escape \\" n " in line " NR > "/dev/stderr"; failed = 1; exit 1 }
        } else if (c == "\"") {
            out = out "\"\""
        } else {
            out = out c
        }
    }
    return out
}
BEGIN { print "// Generated from VXDETECT.crl by crl_strings.awk."; print "STRINGTABLE"; print "BEGIN" }
{ sub(/\r$/, "") }
/^\[/ { inStrings = ($0 == "[strings]"); next }
inStrings && /^[0-9]+ *=/ {
    id = $0; sub(/ *=.*/, "", id)
    text = $0; sub(/^[0-9]+ *= ?/, "", text)
    print "    " id ", \"" rcText(text) "\""
}
END { if (!failed) print "END" }
