#include "app/ui/MainMenu.h"
#include "app/ui/Startup.h"
#include "app/ui/Windows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Heatboard"));
    // Ties the windows to the installed menu entry, so the desktop shows its icon.
    QApplication::setDesktopFileName(QStringLiteral("heatboard"));

    hb::AppContext context;
    const hb::StartupOptions options = hb::parseStartupOptions(QApplication::arguments());
    const QStringList problems = hb::prepareContext(context, options);

    hb::MainMenu menu(context, hb::standardWindows(), problems);
    menu.show();
    return app.exec();
}
