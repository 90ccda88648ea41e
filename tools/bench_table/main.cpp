// The README's timings table from golf-bench's JSON output:
//   golf-bench-table YEAR.json [FIVE_YEARS.json]
#include "TimingsTable.h"
#include <QFile>
#include <cstdio>
#include <stdexcept>

namespace {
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
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: golf-bench-table YEAR.json [FIVE_YEARS.json]\n");
        return 2;
    }
    try {
        bench_table::Runs runs{readRun(argv[1]), argc == 3 ? readRun(argv[2]) : QJsonObject()};
        std::fputs(bench_table::timingsMarkdown(runs).toUtf8().constData(), stdout);
    } catch (const std::exception& x) {
        std::fprintf(stderr, "golf-bench-table: %s\n", x.what());
        return 1;
    }
    return 0;
}
