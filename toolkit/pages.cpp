#include "toolkit/pages.h"

#include <algorithm>

#include "platform/cp437.h"
#include "toolkit/printing.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace kamix {

void DrawPageFrame(Globals& g) {
    const auto& ct = g.ColourTable;
    FillBox(g, 1, 1, 80, 25, 176, ct[38], 0);
    FillBox(g, 11, 2, 60, 3, ' ', 0, 0);  // the title box's shadow
    DrawFrame(g, 10, 1, 60, 3, 3, ct[37], ct[49]);
    FillBox(g, 11, 2, 58, 1, ' ', ct[37], 0);
    WriteAt(g, 2, 33, g.TextBank[111], ct[49], ct[28]);
}

void DrawReportPage(Globals& g) {
    const auto& ct = g.ColourTable;
    ClearScreen(g, ct[28], ct[28]);
    FillBox(g, 1, 1, 80, 25, 177, ct[39], 0);
    std::string header(80, ' ');
    PlaceText(header, 1, g.TextBank[67]);
    PlaceText(header, static_cast<int>((80 - static_cast<long>(g.PupilName.size())) / 2),
              g.PupilName);
    PlaceText(header, 77, "CE1");
    WriteAt(g, 1, 1, header, ct[49], ct[36]);
}

void WriteCentredRow(Globals& g, const std::string& text, int row, int bg, int fg) {
    std::string line(80, ' ');
    if (!text.empty()) {
        const long p = RoundHalfEven((80.0 - static_cast<double>(text.size())) / 2.0);
        PlaceText(line, static_cast<int>(std::max(p, 1L)), text);
    }
    WriteAt(g, row, 1, line, fg, bg);
}

void PrintHeading(Globals& g) {
    for (int i = 0; i < g.ToolArgs[1]; ++i) PrintGuarded(g, "");
    if (g.ToolArgs[2] != 0) {
        const LocalTime now = g.platform.Now();
        PrintGuarded(g, DateText(now) + std::string(10, ' ') + TimeText(now));
        PrintGuarded(g, "");
    }
    const std::string& title = g.LineList[3];
    const long length = static_cast<long>(title.size());
    long indent = 0;
    switch (g.LineList[2].empty() ? ' ' : g.LineList[2][0]) {
        case 'C': indent = (80 - length) / 2; break;
        case 'D': indent = 80 - length; break;
        default: break;
    }
    // A title longer than the line gets no indent.
    auto pad = [](long n) { return std::string(static_cast<size_t>(std::max(n, 0L)), ' '); };
    if (!g.LineList[1].empty() && g.LineList[1][0] == 'S') {
        PrintGuarded(g, pad(indent) + title);
        PrintGuarded(g, pad(indent) + std::string(static_cast<size_t>(length), '\xC4'));
        return;
    }
    const std::string margin = pad(indent - 2);
    const std::string across(static_cast<size_t>(length + 2), '\xCD');
    const std::string inside(static_cast<size_t>(length + 2), ' ');
    PrintGuarded(g, margin + "\xC9" + across + "\xBB");
    PrintGuarded(g, margin + "\xBA" + inside + "\xBA");
    PrintGuarded(g, margin + "\xBA " + title + " \xBA");
    PrintGuarded(g, margin + "\xBA" + inside + "\xBA");
    PrintGuarded(g, margin + "\xC8" + across + "\xBC");
    PrintGuarded(g, "");
}

}  // namespace kamix
