// The help pages installed in the program folder's help/ folder, opened in the desktop's browser.
#pragma once

#include <QString>

class Prompts;

namespace HelpPages {

inline constexpr char kHelpFile[] = "help.html";
inline constexpr char kRedEyeHelp[] = "roteaugen.html";
// The help page's section on getting a new version, which "Update" opens.
inline constexpr char kUpdateSection[] = "update";

// The German line that follows the message of a browser that did not start: the page's path, to
// open by hand.
QString BrowserNote(const QString& path);

// The page's path: programFolder (ending with "/") + "help/" + page.
QString PagePath(const QString& programFolder, const QString& page);

// Opens a help page in the browser, at the section named by anchor when one is given. A page that
// is not installed, or a browser that cannot be started, is reported to the user (naming the
// page's path, so the user can open it by hand); returns whether it was handed to the browser.
bool OpenHelpPage(Prompts& prompts, const QString& programFolder, const QString& page,
                  const QString& anchor = QString());

} // namespace HelpPages
