/*
 * Tests the login configuration: exact, unpaired matching of names and passwords, the separate
 * databank list, salting, parsing of names and comments, and refusal of plain passwords, unknown
 * entries, empty or oversized files and hashes that ask for too much work. Hashes are made with
 * HashCost::Minimal so each test hashes quickly.
 */
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "shell/login_accounts.h"

namespace curve {
namespace {

// Two names and two passwords, unpaired; one databank password.
LoginAccounts sampleAccounts() {
    // "cant 165" is in both password lists while "track-01" is only a login password, so the
    // databank test can tell the lists apart.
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
    // Any listed name passes with any listed password. A change of case, a leading or trailing
    // blank, or an empty field fails.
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
    // Two hashes of one password differ because each has its own salt, yet both verify.
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find("track-01"), std::string::npos);
    EXPECT_TRUE(verifyPassword(a, "track-01"));
    EXPECT_FALSE(verifyPassword("not a hash", "track-01"));
}

TEST(LoginAccounts, ParsesNamesWithTheirBlanksAndSkipsComments) {
    const std::string hash = hashPassword("x", HashCost::Minimal);
    // The name " spaced " keeps both blanks even though its line ends in CR LF, and the comment
    // and blank lines are skipped.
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

// Files with which nobody could log in, or a login would stall, are refused
// with the reason (and, read from a file, its name).
TEST(LoginAccounts, RefusesFilesThatWouldLetNobodyInOrStallTheLogin) {
    const std::string hash = hashPassword("x", HashCost::Minimal);
    // Searching for '$' from position 20 passes the three in "$argon2id$v=19$", so the suffix is
    // the salt and the digest, and the new prefix sets other parameters. m=4194304 KiB is 4 GiB.
    const std::string huge = "$argon2id$v=19$m=4194304,t=2,p=1" + hash.substr(hash.find('$', 20));
    struct Case {
        std::string text;
        const char* reason;
    };
    // Cutting 10 characters still fits the pattern, but libsodium cannot read the result. Cutting
    // to 30 characters no longer fits the pattern, which gives the other message.
    const Case cases[] = {
        {"", "no user: line"},
        {"# only comments\n\n", "no user: line"},
        {"user:a\n", "no password: line"},
        {"password:" + hash + "\n", "no user: line"},
        {"user:a\npassword:" + hash.substr(0, hash.size() - 10) + "\n", "incomplete or damaged"},
        {"user:a\npassword:" + hash.substr(0, 30) + "\n", "line 2: a password must be given"},
        {"user:a\npassword:" + huge + "\n", "line 2: the hash asks for 4194304 KiB"},
        {"user:a\npassword:" + hash + "\ndatabank:$argon2id$v=19$m=8,t=99,p=1" +
             hash.substr(hash.find('$', 20)),
         "line 3: the hash asks for 8 KiB of memory and 99 passes"},
        {"user:a\npassword:$argon2id$v=19$m=8,t=1,p=4" + hash.substr(hash.find('$', 20)),
         "(4 lanes)"},
    };
    for (const Case& c : cases) {
        try {
            parseLoginAccounts(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AccountsError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }

    const std::string file = ::testing::TempDir() + "curve-accounts-empty.conf";
    // An empty file reaches the parser and fails there, with the file name in front of the
    // message.
    std::ofstream(file).close();
    try {
        loadLoginAccounts(file);
        ADD_FAILURE() << "an empty file was accepted";
    } catch (const AccountsError& e) {
        EXPECT_EQ(std::string(e.what()), file + ", no user: line, so no name is accepted");
    }
    // 2 << 20 is 2097152 bytes, over the 1 MiB limit, so the size test refuses the file before
    // reading it. rfind at 0 checks that the message starts with that text.
    std::ofstream(file) << std::string(2 << 20, '#');
    try {
        loadLoginAccounts(file);
        ADD_FAILURE() << "a 2 MiB file was accepted";
    } catch (const AccountsError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file + " is 2097152 bytes long", 0), 0u) << e.what();
    }
    std::remove(file.c_str());
}

TEST(LoginAccounts, MissingFileIsAnError) {
    // A missing file fails at the open, since loadLoginAccounts ignores the file_size error.
    EXPECT_THROW(loadLoginAccounts("/nonexistent/curve-accounts.conf"), AccountsError);
}

// The shipped file: the counts the login expects, every password a hash.
TEST(LoginAccounts, DefaultFileHoldsTheListsAsHashes) {
    // The build provides DEFAULT_ACCOUNTS_FILE; these counts must change whenever the shipped file
    // gains or loses entries.
    const LoginAccounts accounts = loadLoginAccounts(DEFAULT_ACCOUNTS_FILE);
    EXPECT_EQ(accounts.userNames.size(), 11u);
    EXPECT_EQ(accounts.passwordHashes.size(), 7u);
    EXPECT_EQ(accounts.databankHashes.size(), 3u);
    for (const std::string& hash : accounts.passwordHashes)
        EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
}

} // namespace
} // namespace curve
