// The pupil's results on the screen and on the printer: the results menu,
// where the pupil picks a subject and sees its report page, and the printed
// report offered at the end of the program.
#pragma once

#include "toolkit/globals.h"
#include "toolkit/places.h"

namespace kamix {

// The report page of Subject: the page header, the subject's title centred
// on row 2, then its figures and its chart on rows 3 to 25.
void DrawSubjectReport(Globals& g);

// The 25 rows of the screen as shown go to the printer, without colours.
// Nothing is printed when no printer is ready, and nothing is reported.
void HardCopy(Globals& g);

// The results menu: a subject's page, printed on "i" or "I" while the
// printer is switched on; back to the menu, highlighting its last line,
// until the pupil leaves it. Ends at the main screen.
Place ResultsMenu(Globals& g);

// Asks whether to print the report; if so prints the heading with the
// pupil's name and the page of every subject slot, 1 to 5. Pre: PrinterOn.
// A printer the pupil gives up on throws Jump{Place::kMainScreen}.
void PrintReport(Globals& g);

}  // namespace kamix
