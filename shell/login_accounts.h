#pragma once
// The login configuration: accepted user names, accepted passwords and
// databank passwords.  Passwords are held only as salted hashes
// (crypto_pwhash_str); user names are not secret and are held as text.
//
// The configuration file is read line by line (LF or CR LF):
//   # a comment              blank lines and lines starting with '#' are skipped
//   user:NAME                NAME runs to the end of the line, blanks included
//   password:$argon2id$...   hash of an accepted password
//   databank:$argon2id$...   hash of a databank password
// Comparisons are exact: case and leading or trailing blanks count.
// A file without a user: or a password: line, a hash that is cut off or
// damaged, or one that asks for more work than a login may take (above
// 256 MiB of memory, 10 passes or 1 lane) is refused with the reason, since
// with it nobody could log in, or a login would stall the program.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace curve {

class AccountsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LoginAccounts {
    std::vector<std::string> userNames;
    std::vector<std::string> passwordHashes;
    std::vector<std::string> databankHashes;

    // A login succeeds when the name is one of the user names and the password
    // one of the passwords: the two lists are not paired.
    bool acceptsLogin(std::string_view userName, std::string_view password) const;
    bool acceptsDatabank(std::string_view password) const;
};

// Throws AccountsError naming the line of the first malformed entry.
LoginAccounts parseLoginAccounts(std::string_view text);

// Throws AccountsError when the file cannot be read or is malformed.
LoginAccounts loadLoginAccounts(const std::filesystem::path& file);

// A salted hash of `password` for the configuration file.  The work factors
// are stored inside the hash, so tests may use cheaper ones than the default.
enum class HashCost { Default, Minimal };
std::string hashPassword(std::string_view password, HashCost cost = HashCost::Default);

bool verifyPassword(std::string_view hash, std::string_view password);

} // namespace curve
