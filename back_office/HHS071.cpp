/*
 * Gives the form that TfrmHHS070 builds its own object name.
 */
#include "HHS071.h"

TfrmHHS071::TfrmHHS071(QWidget* parent) : TfrmHHS070(parent)
{
    setObjectName(QStringLiteral("frmHHS071"));
}
