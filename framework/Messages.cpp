#include "Messages.h"
#include "Interaction.h"
#include "WaitCursor.h"

// Every box comes with the normal cursor, also when it interrupts work under
// the hourglass: a box under an hourglass looks as if it were not ready.
void MsgInfo(const QString& text)
{
    NormalCursor normal;
    interaction().info(text);
}
void MsgError(const QString& text)
{
    NormalCursor normal;
    interaction().error(text);
}
void MsgAlert(const QString& text)
{
    NormalCursor normal;
    interaction().error(text);
}
bool MsgYesNo(const QString& text)
{
    NormalCursor normal;
    return interaction().yesNo(text);
}
bool MsgConfirm(const QString& text)
{
    NormalCursor normal;
    return interaction().yesNo(text);
}
bool MsgConfirmDlg(const QString& text)
{
    NormalCursor normal;
    return interaction().confirmDlg(text);
}
