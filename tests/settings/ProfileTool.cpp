// tarvello_profile FILE: applies commands from standard input to a profile file through the
// profile-file layer, one command a line, for whole-file tests.
//
//   read "section" "key" "default"   prints the text read, as a quoted string on one line
//   write "section" "key" "value"    prints nothing
//   remove "section" "key"           prints nothing
//
// Arguments are double-quoted texts with C escapes (\" \\ \t \n \r and \xHH for any byte).
// Output quotes printable ASCII as itself except \" and \\, every other byte as \xHH (lower-case
// hex). Blank lines and lines starting with "#" are skipped. A line that is no command stops the
// run with a message on standard error and exit code 2.
#include "CaseFile.h"
#include "app/ProfileFile.h"
#include "posix/PosixFileStore.h"

#include <iostream>
#include <string>

using namespace tarvello;

namespace {

int usage()
{
    std::cerr << "usage: tarvello_profile FILE < commands\n";
    return 2;
}

// Applies one command; false with `error` set when the line is no command.
bool apply(FileStore& files, const std::string& file, const std::vector<test::Token>& tokens,
           std::string& error)
{
    const std::string& op = tokens.front().text;
    const std::size_t arguments = tokens.size() - 1;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (!tokens[i].quoted) {
            error = "arguments are double-quoted texts";
            return false;
        }
    }
    const auto arg = [&](std::size_t i) -> const std::string& { return tokens[i].text; };
    if (op == "read" && arguments == 3) {
        std::cout << test::quote(readProfileString(files, file, arg(1), arg(2), arg(3))) << '\n';
    } else if (op == "write" && arguments == 3) {
        writeProfileString(files, file, arg(1), arg(2), arg(3));
    } else if (op == "remove" && arguments == 2) {
        removeProfileKey(files, file, arg(1), arg(2));
    } else {
        error = "expected read \"section\" \"key\" \"default\", write \"section\" \"key\" "
                "\"value\" or remove \"section\" \"key\"";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return usage();
    const std::string file(argv[1]);
    PosixFileStore files;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::string error;
        const auto tokens = test::tokenize(line, error);
        if (tokens && tokens->front().quoted)
            error = "a command starts with its name";
        if (!tokens || tokens->front().quoted || !apply(files, file, *tokens, error)) {
            std::cerr << "line " << number << ": " << error << '\n';
            return 2;
        }
    }
    return 0;
}
