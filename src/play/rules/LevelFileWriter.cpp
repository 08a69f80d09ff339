// Level file writing.
#include "play/rules/LevelFileWriter.h"

// Appends to one string the fixed header, a nested dictionary for each row in index order, and the
// closing tags; an empty grid still gives a root dictionary, just without keys.
std::string levelFileText(const LevelGrid& rows) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += "    <key>arry" + std::to_string(i) + "</key>\n    <dict>\n";
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            text += "        <key>arr" + std::to_string(j) + "</key>\n        <integer>" +
                    std::to_string(rows[i][j]) + "</integer>\n";
        }
        text += "    </dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}
