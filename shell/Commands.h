#pragma once

namespace shell {

// Buttons.
inline constexpr int cmFrequencyAnalyses = 1000;  // main buttons 1000..1009 open views
inline constexpr int cmLastMainButton = 1009;
inline constexpr int cmExitProgram = 1010;
inline constexpr int cmExit = 1013;               // first-level views
inline constexpr int cmNumberDown = 1015;
inline constexpr int cmNumberUp = 1016;
inline constexpr int cmExitSecondLevel = 1017;
inline constexpr int cmGenerate = 1019;
inline constexpr int cmOpenSecondLevel = 1020;
inline constexpr int cmOneDrawBack = 1021;
inline constexpr int cmOneDrawAhead = 1022;
inline constexpr int cmEightDrawsBack = 1023;
inline constexpr int cmEightDrawsAhead = 1024;
inline constexpr int cmFirstEnteredDraw = 1025;
inline constexpr int cmLastEnteredDraw = 1026;
inline constexpr int cmSaveNewData = 1000;        // the Data Entry view's own entry
inline constexpr int cmFourYears = 717;           // period buttons 717..721
inline constexpr int cmThreeMonths = 721;

// Menus.
inline constexpr int cmAbout = 12;
inline constexpr int cmPastFourYears = 101;        // Time Period 101..106
inline constexpr int cmSinceFirstDraw = 106;
inline constexpr int cmFirstMainHelp = 109;        // MENUM help 109..118
inline constexpr int cmLastMainHelp = 118;
inline constexpr int cmGoBack100 = 301;            // Go Back 301..304, Go Forward 401..404
inline constexpr int cmGoBack500 = 304;
inline constexpr int cmGoForward100 = 401;
inline constexpr int cmGoForward500 = 404;
inline constexpr int cmFirstNumber = 601;          // Number to Test 601..649
inline constexpr int cmLastNumber = 649;
inline constexpr int cmFrequencyChartSelectHelp = 1131;
inline constexpr int cmFrequencyChartHelp = 1132;
inline constexpr int cmDataEntrySelectHelp = 1151;
inline constexpr int cmDataEntryHelp = 1152;
inline constexpr int cmTrendGraphSelectHelp = 1161;
inline constexpr int cmTrendGraphHelp = 1162;

// Private commands: the open view redraws one panel at once.
inline constexpr int cmDrawSelectorPanel = 11115;
inline constexpr int cmDrawPatternsPanel = 11116;
inline constexpr int cmDrawSkippingTable = 11117;
inline constexpr int cmDrawEntryStatus = 11118;

}  // namespace shell
