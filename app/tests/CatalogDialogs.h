#pragma once
#include "FormCatalog.h"
#include <QDialog>
#include <QStringList>
#include <memory>

// The catalogue's dialogs by class name (the print pages and the bare bases
// left out); made once each to tell, on the database and run-time the caller set up.
inline QStringList catalogDialogs()
{
    QStringList names;
    for (const QString& name : FormCatalog::classNames()) {
        if (FormCatalog::hasPage(name))
            continue;
        std::unique_ptr<QWidget> form(FormCatalog::createWidget(name));
        if (qobject_cast<QDialog*>(form.get()))
            names << name;
    }
    return names;
}
