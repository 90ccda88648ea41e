// QtTest's main macros register the test class with the folder's test
// program instead of defining main(): one program holds every test file of
// a folder, and `program <name>` runs the file tst_<name>.cpp (Golf.cmake).
#pragma once
#ifdef __cplusplus
#include <QtTest/qtest.h>

namespace golftest {
using RunTest = int (*)(int argc, char** argv);
// `file` is the test file's path; its name without "tst_" and ".cpp" names the test.
bool addTest(const char* file, RunTest run);
} // namespace golftest

#define GOLF_TEST_CASE(TestObject, ...)                                                                                \
    static int golfRunTest(int argc, char* argv[])                                                                     \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] static const bool golfTestAdded = golftest::addTest(__FILE__, &golfRunTest);

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) GOLF_TEST_CASE(TestObject, QTEST_MAIN_SETUP())
#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject) GOLF_TEST_CASE(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject) GOLF_TEST_CASE(TestObject)
#endif
