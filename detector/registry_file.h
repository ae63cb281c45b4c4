// A machine's settings store kept as a text file in the registry export
// format ("REGEDIT4" or "Windows Registry Editor Version 5.00").  Lines the
// program does not change are written back exactly as they were read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class RegistryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Value types are 32-bit unsigned numbers ("hex(ffffffff):" is a valid type).
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct RegistryValue {
    std::string name; // empty for the default value "@"
    std::uint32_t type = kRegSz;
    std::string data; // the bytes an ANSI query returns (strings with their NUL)
};

class RegistryDocument {
public:
    RegistryDocument(); // an empty REGEDIT4 document

    // Throws RegistryFormatError naming the line at fault.
    static RegistryDocument parse(std::string_view fileBytes);
    std::string serialize() const;

    // Paths are full ("HKEY_LOCAL_MACHINE\Software\...") and compare without
    // regard to letter case; a key exists when it or a key below it has a section.
    bool keyExists(std::string_view path) const;
    const RegistryValue* findValue(std::string_view path, std::string_view name) const;

    // Each returns true when the document changed.
    bool createKey(std::string_view path);
    bool deleteKeyTree(std::string_view path);
    bool deleteValue(std::string_view path, std::string_view name);
    bool setValue(std::string_view path, const RegistryValue& value);

private:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le };
    struct Entry {
        bool isValue = false;
        RegistryValue value;
        std::vector<std::string> rawLines; // empty: format from `value`
    };
    struct Section {
        std::string path;
        std::string rawHeader; // empty: format from `path`
        std::vector<Entry> entries;
    };

    std::string formatValue(const RegistryValue& value) const;
    void appendSection(std::string_view path);

    Encoding encoding_ = Encoding::Utf8;
    bool unicode_ = false; // "Version 5.00": string data in hex form is UTF-16LE
    std::string eol_ = "\r\n";
    std::string header_ = "REGEDIT4";
    std::vector<std::string> preamble_;
    std::vector<Section> sections_;
};

} // namespace vx
