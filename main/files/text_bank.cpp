/*
 * Fills TextBank from TXT.DAT or ends the program; the error words stand in the code because the
 * bank they would come from is not loaded.
 */
#include "main/files/text_bank.h"

#include "platform/cp437.h"
#include "toolkit/places.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {

void LoadTextBank(Globals& g) {
    const FileRead file = g.platform.Files().Read("TXT.DAT");
    if (!file.ok()) {
        ClearScreen(g, 7, 0);
        ConsoleLine(g, "Erreur " + NumberForm(file.error) + " ", 7, 0);
        ConsoleLine(g, Cp437("Je ne trouve pas le fichier TXT.DAT dans le répertoire courant."), 7,
                    0);
        ConsoleLine(g, Cp437("Session avortée."), 7, 0);
        throw FatalEnd{};
    }
    const auto lines = SplitLines(file.bytes);
    // lines[0] goes to entry 1; a short file leaves the later entries untouched.
    for (size_t n = 1; n < g.TextBank.size() && n <= lines.size(); ++n) {
        g.TextBank[n] = lines[n - 1];
    }
}

}  // namespace kamix
