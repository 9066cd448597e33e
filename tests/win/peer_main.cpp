// A small program with one frame window, for the cross-process tests:
//   win_peer <title (UTF-8)> <normal|minimized> <log file>
// Its window's close path is written to the log file, one line per step.
#include <fstream>
#include <string>

#include "platform/sys/big5.h"
#include "platform/win/app.h"
#include "platform/win/frame_window.h"

namespace {

std::string g_logPath;
void Log(const char* line) {
    std::ofstream(g_logPath, std::ios::app) << line << "\n";
}

class PeerView : public win::FrameWindow {
    WIN_DECLARE_MESSAGE_MAP()
  protected:
    void OnClose() {
        Log("close");
        Default();
    }
    void OnDestroy() { Log("destroy"); }
};
WIN_BEGIN_MESSAGE_MAP(PeerView, win::FrameWindow)
win::OnClose<&PeerView::OnClose>(), win::OnDestroy<&PeerView::OnDestroy>(),
    WIN_END_MESSAGE_MAP()

        class PeerApp : public win::App {
  public:
    std::string title;
    bool minimized = false;
    BOOL InitInstance() override {
        auto* view = new PeerView;
        DWORD style = WS_OVERLAPPEDWINDOW | (minimized ? WS_MINIMIZE : 0);
        if (!view->Create(sys::Utf8ToBig5(title).c_str(), style))
            return FALSE;
        m_pMainWnd = view;
        view->ShowWindow(minimized ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
        Log("shown");
        return TRUE;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    PeerApp app;
    app.title = argv[1];
    app.minimized = std::string(argv[2]) == "minimized";
    g_logPath = argv[3];
    int code = win::RunApplication(app);
    Log("ended");
    return code;
}
