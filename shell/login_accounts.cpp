#include "shell/login_accounts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <sodium.h>

namespace curve {

namespace {

void ensureSodium() {
    if (sodium_init() < 0)
        throw AccountsError("the password library could not be started");
}

bool matchesAny(const std::vector<std::string>& hashes, std::string_view password) {
    return std::any_of(hashes.begin(), hashes.end(),
                       [&](const std::string& hash) { return verifyPassword(hash, password); });
}

} // namespace

bool LoginAccounts::acceptsLogin(std::string_view userName, std::string_view password) const {
    const bool knownName =
        std::find(userNames.begin(), userNames.end(), userName) != userNames.end();
    return knownName && matchesAny(passwordHashes, password);
}

bool LoginAccounts::acceptsDatabank(std::string_view password) const {
    return matchesAny(databankHashes, password);
}

LoginAccounts parseLoginAccounts(std::string_view text) {
    LoginAccounts accounts;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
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
            if (value.size() >= crypto_pwhash_STRBYTES || value.rfind("$argon2", 0) != 0)
                fail("a password must be given as a hash made with curve-hash-password");
            (key == "password" ? accounts.passwordHashes : accounts.databankHashes)
                .emplace_back(value);
        } else {
            fail("unknown entry \"" + std::string(key) + "\"");
        }
    }
    return accounts;
}

LoginAccounts loadLoginAccounts(const std::filesystem::path& file) {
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
