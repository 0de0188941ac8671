// The typing window and the main window meet here: the dashboard's book click opens the typing
// window, and the typing window hands back to the main window through the hooks.
#include "client/shell/main_window.h"
#include "client/typing/typing_window.h"

namespace vl::typing {

void connectMainWindow() {
  TypingHooks& h = typingHooks();
  h.showMainWindow = [] { vl::client::mainWindow().Show(); };
  h.displayLoginMode = [] { vl::client::mainWindow().Display_LoginMode(); };
  h.setHome = [] { vl::client::mainWindow().Set_Home(); };
  h.mainMessage = [](const QString& text) { vl::client::mainWindow().MSG_Set(text); };
  vl::client::openTypingWindow = [] {
    const C_MainTaza* w = openTypingWindow();
    return w && w->isLoaded();
  };
}

}  // namespace vl::typing
