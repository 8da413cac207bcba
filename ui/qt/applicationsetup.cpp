#include "applicationsetup.h"

#include "formdescription.h"
#include "vindrel.h"
#include "vindrelconfig.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vindrel {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

bool guarding = false;
QtMessageHandler usualHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QString::fromUtf8(context.category), text});
        return;
    }
    // Qt's own words suggest reinstalling the program, which would not help: there is no
    // screen to show the window on.
    std::fputs("Vindrel: не е намерен дисплей, на който да се покаже прозорецът. "
               "Стартирайте програмата в графична среда.\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void guardStartup()
{
    usualHandler = qInstallMessageHandler(holdStartupMessage);
    guarding = true;
}

void prepareApplication(QApplication& application)
{
    if (guarding) {
        qInstallMessageHandler(usualHandler);
        guarding = false;
        for (const HeldMessage& message : heldMessages) {
            const QByteArray category = message.category.toUtf8();
            const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
            qt_message_output(message.type, context, message.text);
        }
        heldMessages.clear();
    }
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
