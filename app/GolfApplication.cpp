#include "GolfApplication.h"
#include "Errors.h"
#include "Messages.h"

GolfApplication::GolfApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GolfApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const ConnectionLost&) {   // its box has been shown
    } catch (const StartupAbort&) {
    } catch (const std::exception& e) {
        MsgError(exceptionText(e));
    }
    return false;
}
