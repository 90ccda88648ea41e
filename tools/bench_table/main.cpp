// The README's timings table from golf-bench's JSON output:
//   golf-bench-table YEAR.json [FIVE_YEARS.json] [--before OLDER_BUILD.json]
#include "TimingsTable.h"
#include <QFile>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {
// Every failure leaves here as an exception whose text names the file, since up to three files are
// read and parseRun sees only bytes.
QJsonObject readRun(const char* path)
{
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString())));
    try {
        return bench_table::parseRun(f.readAll());
    } catch (const std::runtime_error& x) {
        throw std::runtime_error(qPrintable(f.fileName() + QStringLiteral(": ") + QString::fromUtf8(x.what())));
    }
}
} // namespace

int main(int argc, char** argv)
{
    const char* before = nullptr;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        // A trailing --before without a file name lands among the files, and the check below turns
        // it away by its leading dash: YEAR.json --before gives files[1] starting with '-'.
        if (std::strcmp(argv[i], "--before") == 0 && i + 1 < argc)
            before = argv[++i];
        else
            files.push_back(argv[i]);
    }
    if (files.empty() || files.size() > 2 || (files.size() == 2 && files[1][0] == '-') || files[0][0] == '-') {
        std::fprintf(stderr, "usage: golf-bench-table YEAR.json [FIVE_YEARS.json] [--before OLDER_BUILD.json]\n");
        return 2;
    }
    try {
        // Braced initialisers are evaluated left to right, so with several bad files the first one
        // in this order is reported.
        bench_table::Runs runs{readRun(files[0]), files.size() == 2 ? readRun(files[1]) : QJsonObject(),
                               before ? readRun(before) : QJsonObject()};
        // The whole text is built before anything is printed, so a run that cannot be turned into
        // a table leaves stdout empty.
        std::fputs(bench_table::timingsMarkdown(runs).toUtf8().constData(), stdout);
    } catch (const std::exception& x) {
        std::fprintf(stderr, "golf-bench-table: %s\n", x.what());
        return 1;
    }
    return 0;
}
