// curve-hash-password: prints the hash of the password read from standard
// input (one line, taken exactly, blanks included) for the accounts file.
#include <iostream>
#include <string>

#include "shell/login_accounts.h"

int main() {
    std::string password;
    if (!std::getline(std::cin, password)) {
        std::cerr << "usage: echo -n PASSWORD | curve-hash-password\n";
        return 2;
    }
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    try {
        std::cout << curve::hashPassword(password) << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
