/*
 * Shows notices, errors and yes/no questions; alert behaves as error, confirm as yes/no.
 */
#pragma once
#include <QString>

void MsgInfo(const QString& text);
void MsgError(const QString& text);
void MsgAlert(const QString& text);
bool MsgYesNo(const QString& text);
bool MsgConfirm(const QString& text);
bool MsgConfirmDlg(const QString& text);
