// The version text and the disclaimer of the About window.
#include "documents/about.h"

#include <cctype>

namespace statrix {

std::string VersionText(std::string_view version) {
    std::string text = "Version ";
    size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        // A part's number is the run of digits that starts it ("0-rc1" is 0); a missing part is 0.
        unsigned long number = 0;
        while (at < version.size() && version[at] != '.') {
            const char ch = version[at++];
            if (!std::isdigit(static_cast<unsigned char>(ch))) break;
            if (number < 100000000) number = number * 10 + static_cast<unsigned long>(ch - '0');
        }
        while (at < version.size() && version[at] != '.') ++at;
        if (at < version.size()) ++at; // the point
        if (part > 0) text += '.';
        text += std::to_string(number);
    }
    return text;
}

std::string ProgramVersionText() {
    return VersionText(STATRIX_VERSION);
}

std::string WarrantyDisclaimer() {
    return "This program is provided \"as is\", without warranty of any kind, express or "
           "implied, including but not limited to the warranties of merchantability, fitness for "
           "a particular purpose and noninfringement. In no event shall the authors or copyright "
           "holders be liable for any claim, damages or other liability, whether in an action of "
           "contract, tort or otherwise, arising from, out of or in connection with the program "
           "or the use or other dealings in the program.\n\n"
           "Check the results of every analysis before you rely on them.";
}

} // namespace statrix
