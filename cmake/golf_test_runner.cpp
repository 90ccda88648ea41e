// main() of the test programs: `program <name> [QtTest options]` runs the
// test file tst_<name>.cpp; a program of one test file runs it without a name.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace golftest {
using RunTest = int (*)(int argc, char** argv);

// Held in a function so the map exists at its first use: addTest runs from other files' static
// initializers, whose order is not fixed.
static std::map<std::string, RunTest>& tests()
{
    static std::map<std::string, RunTest> all;
    return all;
}

bool addTest(const char* file, RunTest run)
{
    std::string name(file);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // Matches at the start only: "/a/tst_usage_year.cpp" ends up as "usage_year".
    if (name.rfind("tst_", 0) == 0)
        name.erase(0, 4);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    // emplace keeps the earlier entry on a duplicate, so a second file of that name ends the
    // program before main.
    if (!tests().emplace(name, run).second) {
        std::fprintf(stderr, "two test files named %s\n", name.c_str());
        std::abort();
    }
    return true;
}
} // namespace golftest

int main(int argc, char** argv)
{
    auto& tests = golftest::tests();
    const auto chosen = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (chosen == tests.end()) {
        // The arguments go on whole here, as the first may be a QtTest option.
        if (tests.size() == 1)
            return tests.begin()->second(argc, argv);
        std::fprintf(stderr, "usage: %s TEST [QtTest options]; TEST is one of:\n", argv[0]);
        for (const auto& t : tests)
            std::fprintf(stderr, "  %s\n", t.first.c_str());
        return 2;
    }
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    const int count = int(args.size());
    // Added after counting, so argc leaves out the closing null.
    args.push_back(nullptr);
    return chosen->second(count, args.data());
}
