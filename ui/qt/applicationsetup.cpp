#include "applicationsetup.h"

#include "formdescription.h"
#include "vindrel.h"
#include "vindrelconfig.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vindrel {

void prepareApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Vindrel"));
    QApplication::setApplicationVersion(QStringLiteral(VINDREL_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral(VINDREL_PUBLISHER_ADDRESS));
    QApplication::setDesktopFileName(QStringLiteral(VINDREL_APP_ID));

    // Every control uses the form's font; made the application's own, no widget lays text
    // out in another font first, and only one font is ever loaded.
    QApplication::setFont(formFont(vindrelForm().font));

    // The interface is Bulgarian whatever the user's locale; without Qt's translations
    // installed its own few texts stay in English.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_bg"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace vindrel
