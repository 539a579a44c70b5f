// The window pictures of the help pages, as the build grabs them from the real main window.
#pragma once

namespace HelpPictures {

// In the program folder's help/ folder.
inline constexpr char kWindow[] = "fenster.png";              // the window with a picture open
inline constexpr char kOperationsPanel[] = "bedienfeld.png";  // the operations panel
inline constexpr char kCropPanel[] = "zuschneiden.png";       // the crop panel
inline constexpr char kRedEyePanel[] = "roteaugen-panel.png"; // the red-eye panel

// The example picture the window shows, from the program folder's Beispiele/ folder.
inline constexpr char kExample[] = "Bergsee.jpg";

} // namespace HelpPictures
