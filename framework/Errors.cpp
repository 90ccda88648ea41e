#include "Errors.h"
#include "Messages.h"

QString exceptionText(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e))
        return db->text();
    return QString::fromUtf8(e.what());
}

bool guard(const std::function<void()>& fn)
{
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
