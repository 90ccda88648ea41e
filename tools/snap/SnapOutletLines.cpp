// Pictures for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "Errors.h"
#include "FormSupport.h"
#include "HAI040.h"
#include "rg/RgCodeCombo.h"
#include "rg/RgGrid.h"
#include <QApplication>
#include <QPushButton>

void registerSnapOutletLines()
{
    // Today's lines on the temporary locker "999", as the desk corrects them.
    FormCatalog::addWidget(QStringLiteral("HAI040"), [] {
        auto* f = createForm<TfrmHAI040>();
        f->resize(1280, 800);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
        f->cboLockerGubun->setValue(TfrmHAI040::kTempLockers);
        guard([f] { f->bbtSearchClick(); });
        QApplication::processEvents();
        return f;
    });
}
