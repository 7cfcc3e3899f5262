// tarvello_cases FILE...: checks every case in the files. Prints one line per failing or
// unreadable case (file:line: ...) and ends with "N passed, N failed"; exits 1 when any case
// failed or could not be read.
#include "CaseFile.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace tarvello::test;

int main(int argc, char** argv)
{
    // Each operation name maps to the function that checks a case of it; the lookup below uses the
    // case's op, and a name with no entry makes the line unreadable.
    CaseHandlers handlers;
    addArithmeticCases(handlers);
    addTextFormCases(handlers);

    int passed = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::printf("%s: cannot open\n", path.c_str());
            // A file that cannot be opened counts as one failure, so it still makes the run exit
            // 1.
            ++failed;
            continue;
        }
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // The file is read in binary mode, so a CR LF line keeps its CR; removing it lets such
            // files read like LF ones.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto first = line.find_first_not_of(" \t");
            // Blank lines and lines whose first non-blank character is '#' are skipped, but the
            // line number still advances.
            if (first == std::string::npos || line[first] == '#')
                continue;
            std::string error;
            auto tokens = tokenize(line, error);
            std::optional<Case> c;
            if (tokens)
                c = toCase(std::move(*tokens), error);
            Outcome outcome;
            // An empty case means tokenize or toCase failed and left its reason in error.
            if (!c) {
                outcome = Outcome::unreadable(error);
            } else if (auto handler = handlers.find(c->op); handler == handlers.end()) {
                outcome = Outcome::unreadable("unknown operation " + c->op);
            } else {
                outcome = handler->second(*c);
            }
            switch (outcome.kind) {
            case Outcome::Kind::Pass: ++passed; break;
            case Outcome::Kind::Fail:
                ++failed;
                std::printf("%s:%d: expected %s got %s\n", path.c_str(), number,
                            outcome.expected.c_str(), outcome.got.c_str());
                break;
            case Outcome::Kind::Unreadable:
                ++failed;
                std::printf("%s:%d: cannot read this line: %s\n", path.c_str(), number,
                            outcome.reason.c_str());
                break;
            }
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A run that checked no case at all, such as one given no files, exits 1.
    return failed == 0 && passed + failed > 0 ? 0 : 1;
}
