/*
 * Turns exceptions into the text a user sees and ends them at a handler's edge, except that guard
 * lets StartupAbort through.
 */
#include "Errors.h"
#include "Messages.h"

void refuseNul(const QString& param, const QString& value)
{
    if (value.contains(QChar(0)))
        throw DbError(QStringLiteral("입력한 값에 사용할 수 없는 제어 문자(NUL)가 있습니다: ") + param);
}

QString exceptionText(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e))
        return db->text();
    return QString::fromUtf8(e.what());
}

bool guard(const std::function<void()>& fn)
{
    // The specific types come before std::exception, their common base, because the first matching
    // clause wins.
    try {
        fn();
        return true;
    } catch (const SilentAbort&) {
    } catch (const ConnectionLost&) {   // its box has been shown
    } catch (const StartupAbort&) {
        throw;
    } catch (const std::exception& e) {
        MsgError(exceptionText(e));
    }
    return false;
}
