// The help pages installed in the program folder's help/ folder, opened in the desktop's browser.
#pragma once

#include <QString>

class Prompts;

namespace HelpPages {

inline constexpr char kHelpFile[] = "help.html";
inline constexpr char kRedEyeHelp[] = "roteaugen.html";

// The page's path: programFolder (ending with "/") + "help/" + page.
QString PagePath(const QString& programFolder, const QString& page);

// Opens a help page in the browser. A page that is not installed, or a browser that cannot be
// started, is reported to the user; returns whether the page was handed to the browser.
bool OpenHelpPage(Prompts& prompts, const QString& programFolder, const QString& page);

} // namespace HelpPages
