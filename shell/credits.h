#pragma once
// What the about, contact and acknowledgement screens say.  An organisation
// that deploys curve puts its own lines in the credits file supplied with the
// program; whatever the file does not set keeps the built-in text.
//
// The file is read line by line (LF or CR LF, UTF-8):
//   # a comment              blank lines and lines starting with '#' are skipped
//   key = value              blanks around the key and the value are dropped;
//                            "\n" in a value is a line break, "\\" a backslash
// Keys: licence, maintainers, contact, acknowledgement, and for the contact
// screen's three rows contact1.name, contact1.detail, contact1.email (up to
// contact3.*).  A row whose name is empty is not shown.
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace curve {

class CreditsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CreditsContact {
    std::string name;   // a person or, as built in, a role
    std::string detail; // the line under the name (post, service, team)
    std::string email;  // shown after "Email:- "

    bool operator==(const CreditsContact&) const = default;
};

struct Credits {
    std::string licence;
    std::string maintainers;
    std::string contact; // where questions and problems go
    std::array<CreditsContact, 3> contacts;
    std::string acknowledgement;

    bool operator==(const Credits&) const = default;
};

// The text shown when there is no credits file or it cannot be used.
Credits builtInCredits();

// The built-in credits with the file's keys applied.  Throws CreditsError,
// naming the line, at the first line that is not a comment, a blank line or a
// known key given once with a well-formed value.
Credits parseCredits(std::string_view text);

// The credits from the file; the built-in credits when it is missing,
// unreadable, larger than any credits file needs to be, or malformed.
Credits loadCredits(const std::filesystem::path& file);

// The name of the credits file supplied with the program.
inline constexpr const char* kCreditsFileName = "credits.conf";

} // namespace curve
