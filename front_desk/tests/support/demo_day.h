#pragma once
// The demo database of 2026-05-06 as a desk meets it: a runtime of its own,
// the clock fixed at a time of that day for as long as the day lives, the
// demo built with the installation's card key, the fixtures' clerk signed on.
#include "Demo.h"
#include "Runtime.h"
#include "hai030_fixture.h"
#include "support/TestDb.h"
#include <QDateTime>

namespace hai030 {

// The runtime and the fixed clock, set up before the database and put back after it.
struct DemoClock {
    TestRuntime rt;
    explicit DemoClock(const QDateTime& at) { appclock::setFixed(at); }
    ~DemoClock() { appclock::setFixed(QDateTime()); }
};

struct DemoDay : DemoClock, TestDb {
    static QDate today() { return QDate(2026, 5, 6); }

    explicit DemoDay(QTime at) : DemoClock(QDateTime(today(), at)) {}

    // The demo written; false with the error in `error`.
    bool build(const QString& protectKey, QString* error)
    {
        resort_db::DemoOptions options;
        options.today = today();
        options.protectKey = protectKey;
        QSqlDatabase conn = dm().connection();
        if (!resort_db::buildDemo(conn, options, error))
            return false;
        gEmpNo = kEmp;
        gLocalIP = kIp;
        return true;
    }
};

} // namespace hai030
