#include <gtest/gtest.h>
#include <string>

#include "shell/login_accounts.h"

namespace curve {
namespace {

// Two names and two passwords, unpaired; one databank password.
LoginAccounts sampleAccounts() {
    LoginAccounts accounts;
    accounts.userNames = {"engineer", "Admin"};
    accounts.passwordHashes = {hashPassword("track-01", HashCost::Minimal),
                               hashPassword("cant 165", HashCost::Minimal)};
    accounts.databankHashes = {hashPassword("cant 165", HashCost::Minimal)};
    return accounts;
}

TEST(LoginAccounts, ComparesNamesAndPasswordsExactlyAndUnpaired) {
    const LoginAccounts accounts = sampleAccounts();
    struct Case {
        const char* user;
        const char* password;
        bool accepted;
    };
    const Case cases[] = {
        {"engineer", "track-01", true},   {"engineer", "cant 165", true},
        {"Admin", "track-01", true},      {"admin", "track-01", false},
        {"engineer ", "track-01", false}, {" engineer", "track-01", false},
        {"engineer", "track-01 ", false}, {"engineer", "Track-01", false},
        {"engineer", "", false},          {"", "track-01", false},
        {"nobody", "track-01", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accounts.acceptsLogin(c.user, c.password), c.accepted)
            << "user \"" << c.user << "\" password \"" << c.password << "\"";
}

TEST(LoginAccounts, DatabankPasswordIsItsOwnList) {
    const LoginAccounts accounts = sampleAccounts();
    EXPECT_TRUE(accounts.acceptsDatabank("cant 165"));
    EXPECT_FALSE(accounts.acceptsDatabank("track-01"));
    EXPECT_FALSE(accounts.acceptsDatabank("cant 165 "));
}

TEST(LoginAccounts, HashesAreSaltedAndNeverHoldThePassword) {
    const std::string a = hashPassword("track-01", HashCost::Minimal);
    const std::string b = hashPassword("track-01", HashCost::Minimal);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("track-01"), std::string::npos);
    EXPECT_TRUE(verifyPassword(a, "track-01"));
    EXPECT_FALSE(verifyPassword("not a hash", "track-01"));
}

TEST(LoginAccounts, ParsesNamesWithTheirBlanksAndSkipsComments) {
    const std::string hash = hashPassword("x", HashCost::Minimal);
    const LoginAccounts accounts =
        parseLoginAccounts("# accounts\r\n\r\nuser: spaced \r\nuser:plain\npassword:" + hash +
                           "\r\ndatabank:" + hash + "\n");
    EXPECT_EQ(accounts.userNames, (std::vector<std::string>{" spaced ", "plain"}));
    EXPECT_EQ(accounts.passwordHashes, std::vector<std::string>{hash});
    EXPECT_EQ(accounts.databankHashes, std::vector<std::string>{hash});
}

TEST(LoginAccounts, RefusesClearPasswordsAndUnknownEntriesNamingTheLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"user:a\npassword:secret\n", "line 2"},
        {"databank:secret", "line 1"},
        {"user:a\n\nusername:b\n", "line 3"},
        {"just text\n", "line 1"},
    };
    for (const Case& c : cases) {
        try {
            parseLoginAccounts(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AccountsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
}

TEST(LoginAccounts, MissingFileIsAnError) {
    EXPECT_THROW(loadLoginAccounts("/nonexistent/curve-accounts.conf"), AccountsError);
}

// The shipped file: the counts the login expects, every password a hash.
TEST(LoginAccounts, DefaultFileHoldsTheListsAsHashes) {
    const LoginAccounts accounts = loadLoginAccounts(DEFAULT_ACCOUNTS_FILE);
    EXPECT_EQ(accounts.userNames.size(), 11u);
    EXPECT_EQ(accounts.passwordHashes.size(), 7u);
    EXPECT_EQ(accounts.databankHashes.size(), 3u);
    for (const std::string& hash : accounts.passwordHashes)
        EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
}

} // namespace
} // namespace curve
