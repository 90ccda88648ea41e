#include "Messages.h"
#include "Interaction.h"

void MsgInfo(const QString& text) { interaction().info(text); }
void MsgError(const QString& text) { interaction().error(text); }
void MsgAlert(const QString& text) { interaction().error(text); }
bool MsgYesNo(const QString& text) { return interaction().yesNo(text); }
bool MsgConfirm(const QString& text) { return interaction().yesNo(text); }
bool MsgConfirmDlg(const QString& text) { return interaction().confirmDlg(text); }
