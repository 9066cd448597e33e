// Pagora: the help viewer the panels start with "PAGE -top". It hands the page, found
// relative to the folder it was started in, to the desktop's browser. A launch script from
// a web page can start it with any words, so it opens only an HTML page that really lies
// (links followed) inside that folder, and the toolkit never reads its command line; a page
// that is not there or not allowed is said so in a message box instead of failing silently.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sys/path.h"
#include "platform/sys/process.h"
#include "platform/win/foreign/foreign_windows.h"

namespace fs = std::filesystem;

namespace {

const char* const kTitle = "說明";

bool HaveDisplay() {
    if (win::foreign::DisplayAvailable())
        return true;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (wayland == nullptr || *wayland == '\0')
        return false;
    fs::path socket =
        *wayland == '/' || runtime == nullptr ? fs::path(wayland) : fs::path(runtime) / wayland;
    std::error_code ec;
    return fs::exists(socket, ec);
}

int Complain(const QString& text) {
    std::fprintf(stderr, "Pagora: %s\n", text.toUtf8().constData());
    if (!HaveDisplay())
        return 1;
    // The toolkit gets a command line of our own: options such as -platformpluginpath in
    // ours would let the caller load code into this process.
    static int qtArgc = 1;
    static char qtName[] = "Pagora";
    static char* qtArgv[] = {qtName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTitle), text);
    box.addButton(QString::fromUtf8("確定"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
}

bool IsHtmlPage(const fs::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".htm" || ext == ".html";
}

}  // namespace

int main(int argc, char** argv) {
    // "-top" asks for the page to come to the front; the browser does that itself.
    std::string page;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-top")
            continue;
        if (page.empty())
            page = arg;
    }
    if (page.empty()) {
        std::fprintf(stderr, "usage: Pagora PAGE [-top]\n");
        return 2;
    }
    const QString shown = QString::fromLocal8Bit(page.c_str());

    std::error_code ec;
    fs::path folder = fs::canonical(fs::current_path(ec), ec);
    fs::path file = fs::canonical(folder / page, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        return Complain(QString::fromUtf8("找不到說明頁：%1").arg(shown));
    }
    if (!sys::IsBelow(folder.string(), file.string()) || !IsHtmlPage(file)) {
        return Complain(QString::fromUtf8("不開啟「%1」：說明頁只能是 %2 之內的 HTML 網頁")
                            .arg(shown, QString::fromLocal8Bit(folder.c_str())));
    }
    if (!HaveDisplay()) {
        std::fprintf(stderr,
                     "Pagora: 沒有可用的顯示器（未設定 DISPLAY 或無法連線），無法顯示說明頁 — no "
                     "display available (DISPLAY is not set or cannot be reached)\n");
        return 1;
    }
    if (!sys::OpenWithDesktop(file.string(), folder.string())) {
        return Complain(QString::fromUtf8("無法開啟瀏覽器來顯示說明頁：%1").arg(shown));
    }
    return 0;
}
