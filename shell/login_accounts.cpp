/*
 * Reads the login configuration into three lists and checks logins and databank passwords against
 * them with libsodium's Argon2 hashing. loadLoginAccounts limits the file size, reads the whole
 * file and passes it to parseLoginAccounts. The parser runs hashProblem on each password and
 * databank entry before keeping it. acceptsLogin and acceptsDatabank then try the stored hashes
 * one by one through verifyPassword. hashPassword makes the hashes the file holds, and every
 * function that calls into libsodium calls ensureSodium first.
 */
#include "shell/login_accounts.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>

#include <sodium.h>

namespace curve {

namespace {

// sodium_init returns 0 when it starts the library, 1 when it was already started and -1 on
// failure, so calling it before each use costs little and only the failure throws.
void ensureSodium() {
    if (sodium_init() < 0)
        throw AccountsError("the password library could not be started");
}

// The most work one password check may ask for: a hash in the file states its
// own memory and passes, and checking it takes that much (a hash asking for
// 4 GiB would stall the login and take the memory).  The default hash asks
// for 19 MiB and 2 passes.
constexpr unsigned long kMaxHashMemoryKiB = 256 * 1024;
constexpr unsigned long kMaxHashPasses = 10;
// An accounts file is a few lines; anything far larger is not one.
constexpr std::uintmax_t kMaxAccountsFileBytes = 1 << 20;

// Empty when `hash` is a complete hash that a login may check, else why not.
std::string hashProblem(std::string_view hash) {
    // Group 2 is the memory in KiB, group 3 the passes and group 4 the lanes. The salt and digest
    // must be non-empty base64 runs. regex_match needs the whole string to fit the pattern, so any
    // text after the digest fails.
    static const std::regex form(
        R"(\$argon2(id|i)\$v=19\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=([0-9]{1,3})\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+)");
    std::cmatch parts;
    // The length test runs before the pattern, so the copy below always leaves room for the
    // closing NUL.
    if (hash.size() >= crypto_pwhash_STRBYTES ||
        !std::regex_match(hash.data(), hash.data() + hash.size(), parts, form))
        return "a password must be given as a hash made with curve-hash-password";
    const unsigned long memory = std::stoul(parts[2].str());
    const unsigned long passes = std::stoul(parts[3].str());
    // Example: m=4194304 is far above 262144 KiB, so it is refused here with its figures before
    // any hashing work. The default 19 MiB is m=19456 and passes.
    if (memory > kMaxHashMemoryKiB || passes > kMaxHashPasses || parts[4].str() != "1")
        return "the hash asks for " + std::to_string(memory) + " KiB of memory and " +
               std::to_string(passes) + " passes (" + parts[4].str() +
               " lanes); a login allows at most " + std::to_string(kMaxHashMemoryKiB) + " KiB, " +
               std::to_string(kMaxHashPasses) +
               " passes and 1 lane: make it again with curve-hash-password";
    ensureSodium();
    char stored[crypto_pwhash_STRBYTES] = {};
    std::copy(hash.begin(), hash.end(), stored);
    // A negative result means libsodium could not read the string as a hash, for example a digest
    // cut short. The minimum limits only decide between 0 and 1, and both are accepted.
    if (crypto_pwhash_str_needs_rehash(stored, crypto_pwhash_OPSLIMIT_MIN,
                                       crypto_pwhash_MEMLIMIT_MIN) < 0)
        return "the hash is incomplete or damaged: make it again with curve-hash-password";
    return {};
}

// any_of stops at the first match, so a wrong password costs one full hash for each stored entry.
bool matchesAny(const std::vector<std::string>& hashes, std::string_view password) {
    return std::any_of(hashes.begin(), hashes.end(),
                       [&](const std::string& hash) { return verifyPassword(hash, password); });
}

} // namespace

bool LoginAccounts::acceptsLogin(std::string_view userName, std::string_view password) const {
    // The name test comes first, and && skips all hashing when the name is unknown.
    const bool knownName =
        std::find(userNames.begin(), userNames.end(), userName) != userNames.end();
    return knownName && matchesAny(passwordHashes, password);
}

bool LoginAccounts::acceptsDatabank(std::string_view password) const {
    return matchesAny(databankHashes, password);
}

LoginAccounts parseLoginAccounts(std::string_view text) {
    LoginAccounts accounts;
    // Lines are counted from 1, comments and blanks included, so the number in an error matches
    // what an editor shows.
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A final newline leaves text empty, which ends the loop without an extra empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first colon splits the line: "user:a:b" gives the name "a:b", and "user: spaced
        // " keeps its blanks.
        const std::size_t colon = line.find(':');
        const std::string_view key = line.substr(0, colon);
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        auto fail = [&](const std::string& why) {
            throw AccountsError("line " + std::to_string(lineNumber) + ": " + why);
        };
        if (colon == std::string_view::npos)
            fail("expected user:, password: or databank:");
        if (key == "user") {
            accounts.userNames.emplace_back(value);
        } else if (key == "password" || key == "databank") {
            // hashProblem's reason goes through fail, so the message carries the line number.
            if (const std::string problem = hashProblem(value); !problem.empty())
                fail(problem);
            (key == "password" ? accounts.passwordHashes : accounts.databankHashes)
                .emplace_back(value);
        } else {
            fail("unknown entry \"" + std::string(key) + "\"");
        }
    }
    // Without a name and a password nobody can log in; say so rather than
    // refuse every login without a reason.
    if (accounts.userNames.empty())
        throw AccountsError("no user: line, so no name is accepted");
    // Databank lines are optional; an empty databank list only means acceptsDatabank is always
    // false.
    if (accounts.passwordHashes.empty())
        throw AccountsError("no password: line, so no password is accepted");
    return accounts;
}

LoginAccounts loadLoginAccounts(const std::filesystem::path& file) {
    std::error_code ec;
    // An error from file_size, such as a missing file, is ignored here; the open below then fails
    // with its own message. Example: a file of 2097152 bytes is over 1048576 and is refused
    // without being read.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxAccountsFileBytes)
        throw AccountsError(file.string() + " is " + std::to_string(size) +
                            " bytes long; an accounts file is a few lines (at most " +
                            std::to_string(kMaxAccountsFileBytes) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AccountsError("cannot open " + file.string());
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        throw AccountsError("cannot read " + file.string());
    try {
        return parseLoginAccounts(content.str());
    } catch (const AccountsError& e) {
        throw AccountsError(file.string() + ", " + e.what());
    }
}

std::string hashPassword(std::string_view password, HashCost cost) {
    ensureSodium();
    // Default: Argon2id with 2 passes over 19 MiB, a common interactive-login setting.
    const unsigned long long ops = cost == HashCost::Default ? 2 : crypto_pwhash_OPSLIMIT_MIN;
    const std::size_t mem =
        cost == HashCost::Default ? std::size_t{19} << 20 : crypto_pwhash_MEMLIMIT_MIN;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw AccountsError("not enough memory to hash the password");
    // crypto_pwhash_str_alg ends out with a NUL, so the string stops at the end of the hash.
    return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
    ensureSodium();
    // crypto_pwhash_str_verify needs a NUL-terminated hash of bounded size.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::copy(hash.begin(), hash.end(), stored);
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

} // namespace curve
