// Pagora: the help viewer the panels start with "PAGE -top". It hands the page, found
// relative to the current directory, to the desktop's browser; a page that is not
// there is said so in a message box instead of failing silently.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kTitle = "說明";

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

int Complain(int argc, char** argv, const QString& text) {
    std::fprintf(stderr, "Pagora: %s\n", text.toUtf8().constData());
    if (!HaveDisplay())
        return 1;
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTitle), text);
    box.addButton(QString::fromUtf8("確定"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // "-top" asks for the page to come to the front; the browser does that itself.
    QString page;
    for (int i = 1; i < argc; ++i) {
        QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("-top"))
            continue;
        if (page.isEmpty())
            page = arg;
    }
    if (page.isEmpty()) {
        std::fprintf(stderr, "usage: Pagora PAGE [-top]\n");
        return 2;
    }

    QFileInfo file(QDir::current(), page);
    if (!file.isFile()) {
        return Complain(argc, argv, QString::fromUtf8("找不到說明頁：%1").arg(page));
    }
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {file.absoluteFilePath()})) {
        return Complain(argc, argv, QString::fromUtf8("無法開啟瀏覽器來顯示說明頁：%1").arg(page));
    }
    return 0;
}
