// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <cstring>

// A control of the main window where the designed layout puts it: its name, the name of the
// control that holds it, and its place there in twips.
struct DesignedPlace {
    // Other entries refer to the control by this text, so it must be unique in the table: where
    // two entries shared a name, the search in DesignedLayoutWithin would take the container of
    // the later one.
    const char* name;
    // Either the name of another entry or frmInfo, which has no entry of its own and so ends the
    // chain of containers. The chain must not come back to an entry it has passed, or the climb in
    // DesignedLayoutWithin could go round without end.
    const char* container;
    // Left, top, width and height, measured from the container's corner and not from the window's.
    // At 96 dpi a pixel is 15 twips, so tabInfo's 120, 120, 11805, 8460 comes to 8, 8 and 787 x
    // 564 pixels.
    QRect twips;
};

// The designed layout of the main window, for an 800 x 600 screen.
inline constexpr DesignedPlace kDesignedLayout[] = {
    {"tabInfo", "frmInfo", {120, 120, 11805, 8460}},
    {"fraInfo(0)", "frmInfo", {240, 480, 11595, 7695}},
    {"fraInfo(1)", "frmInfo", {240, 480, 11595, 7695}},
    {"fraInfo(2)", "frmInfo", {240, 480, 11580, 7695}},
    {"fraInfo(3)", "frmInfo", {240, 480, 11580, 7695}},
    {"fraInfo(4)", "frmInfo", {240, 480, 11580, 7695}},
    {"fraInfo(5)", "frmInfo", {240, 480, 11580, 7695}},
    {"dhtmThings", "fraInfo(0)", {120, 210, 11400, 7350}},
    {"dhtmPopular", "fraInfo(1)", {120, 240, 11415, 7320}},
    {"fraSearchSorting", "fraInfo(2)", {105, 120, 11385, 975}},
    {"fraListDesc", "fraSearchSorting", {120, 160, 4455, 735}},
    {"optList(0)", "fraListDesc", {120, 240, 1095, 255}},
    {"optList(1)", "fraListDesc", {1560, 240, 1335, 255}},
    {"optList(2)", "fraListDesc", {3120, 240, 1095, 255}},
    {"fraListGender", "fraSearchSorting", {4560, 160, 6750, 735}},
    {"optList1(0)", "fraListGender", {120, 240, 615, 255}},
    {"optList1(1)", "fraListGender", {960, 240, 615, 255}},
    {"optList1(2)", "fraListGender", {1800, 240, 735, 255}},
    {"cboAlphabet", "fraListGender", {2640, 240, 630, 315}},
    {"cmdList", "fraListGender", {3360, 225, 975, 300}},
    {"fraSearch", "fraInfo(2)", {120, 1080, 11385, 975}},
    {"optSearch(0)", "fraSearch", {120, 220, 615, 255}},
    {"optSearch(1)", "fraSearch", {840, 220, 615, 255}},
    {"optSearch(2)", "fraSearch", {1560, 220, 735, 255}},
    {"lblSCName", "fraSearch", {2520, 220, 495, 180}},
    {"cboNameCondition", "fraSearch", {3000, 220, 1335, 315}},
    {"txtSearchName", "fraSearch", {4320, 220, 4020, 315}},
    {"lblSCOrigin", "fraSearch", {9015, 220, 495, 255}},
    {"cboOrigin", "fraSearch", {9615, 220, 1575, 315}},
    {"lblSCMeaning", "fraSearch", {120, 580, 1455, 255}},
    {"txtMeaning", "fraSearch", {1785, 580, 4485, 285}},
    {"cmdSearch", "fraSearch", {7020, 580, 1095, 300}},
    {"chkSelected", "fraSearch", {8295, 580, 1000, 255}},
    {"cmdSave", "fraSearch", {10080, 580, 1095, 300}},
    {"msSearchList", "fraInfo(2)", {135, 2160, 11385, 5025}},
    {"lblRecStatus", "fraInfo(2)", {165, 7215, 2050, 195}},
    {"lblRecSelected", "fraInfo(2)", {5265, 7230, 495, 255}},
    {"lblLRecSelected", "fraInfo(2)", {5865, 7230, 1455, 255}},
    {"cmdFirstPage", "fraInfo(2)", {7635, 7230, 495, 300}},
    {"cmdPageDown", "fraInfo(2)", {8235, 7230, 495, 300}},
    {"lblPage", "fraInfo(2)", {8715, 7230, 1695, 300}},
    {"cmdPageUp", "fraInfo(2)", {10395, 7230, 495, 300}},
    {"cmdLastPage", "fraInfo(2)", {10995, 7230, 495, 300}},
    {"fraTopN", "fraInfo(3)", {0, 0, 11580, 7710}},
    {"lblTopNNote", "fraTopN", {240, 240, 2895, 375}},
    {"msfPrevTopN", "fraTopN", {120, 600, 9945, 3120}},
    {"msfResult", "fraTopN", {105, 3750, 9975, 3705}},
    {"cmdSaveTopN", "fraTopN", {10125, 555, 1335, 375}},
    {"cmdPrintTopN", "fraTopN", {10125, 1035, 1335, 375}},
    {"cmdNext", "fraTopN", {10125, 1515, 1335, 375}},
    {"fraInitial", "fraInfo(3)", {15, 105, 11520, 7605}},
    {"lblNote", "fraInitial", {240, 240, 4095, 615}},
    {"msfInitial", "fraInitial", {105, 840, 9900, 6720}},
    {"cmdSaveInitial", "fraInitial", {10080, 855, 1335, 375}},
    {"cmdPrintInitial", "fraInitial", {10080, 1335, 1335, 375}},
    {"cmdBack", "fraInitial", {10080, 1815, 1335, 375}},
    {"dhtmHelp", "fraInfo(4)", {120, 240, 11385, 7290}},
    {"lblProgramName", "fraInfo(5)", {3840, 480, 4575, 255}},
    {"lblVersion", "fraInfo(5)", {3840, 840, 4575, 255}},
    {"ImgImage", "fraInfo(5)", {720, 1605, 2655, 4095}},
    {"lblImageBK", "fraInfo(5)", {840, 1740, 2655, 4095}},
    {"lblTerms", "fraInfo(5)", {3855, 7185, 4575, 255}},
};

// The controls that lie inside frame, at any depth, in the order of the layout.
inline QList<DesignedPlace> DesignedLayoutWithin(const char* frame) {
    // Climbs from a container outwards until it meets frame. For msfResult and the frame
    // fraInfo(3) it tries fraTopN, then fraInfo(3), and answers true; for fraInfo(2) it goes on
    // through frmInfo and answers false.
    const auto inside = [frame](const char* container) {
        for (const char* c = container; c;) {
            if (std::strcmp(c, frame) == 0)
                return true;
            // Null unless an entry is found below, so a name without an entry, such as frmInfo,
            // ends the climb.
            const char* outer = nullptr;
            for (const DesignedPlace& p : kDesignedLayout)
                if (std::strcmp(p.name, c) == 0)
                    outer = p.container;
            c = outer;
        }
        return false;
    };
    QList<DesignedPlace> out;
    // The test starts at the entry's container, so frame itself is left out: fraTopN gives its six
    // controls but not fraTopN. A name that holds nothing gives an empty list. The places stay
    // relative to each control's own container, even when that is not frame.
    for (const DesignedPlace& p : kDesignedLayout)
        if (inside(p.container))
            out.append(p);
    return out;
}
