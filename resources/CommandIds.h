#pragma once

// The command ids of every button, menu item and private command, in one table: the resources
// (menus, help dialogs), the windows and the command handlers all name them from here.
namespace resources {

// Main window buttons: each opens one first-level view.
inline constexpr int cmFrequencyAnalyses = 1000;
inline constexpr int cmRegressionAnalyses = 1001;
inline constexpr int cmConjunctionAnalyses = 1002;
inline constexpr int cmOverdueChart = 1003;
inline constexpr int cmFrequencyChart = 1004;
inline constexpr int cmPatterns = 1005;
inline constexpr int cmEnterOrChangeData = 1006;
inline constexpr int cmArchivesAndTrend = 1007;
inline constexpr int cmSkippingHabitTable = 1008;
inline constexpr int cmRandomGenerator = 1009;
inline constexpr int cmFirstMainButton = cmFrequencyAnalyses;
inline constexpr int cmLastMainButton = cmRandomGenerator;
inline constexpr int cmExitProgram = 1010;

// View buttons.
inline constexpr int cmExit = 1013;  // first-level views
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
inline constexpr int cmSaveNewData = 1000;  // the Data Entry view's own entry
// The period buttons, in the order of the periods 1..5.
inline constexpr int cmFourYears = 717;
inline constexpr int cmTwoYears = 718;
inline constexpr int cmOneYear = 719;
inline constexpr int cmSixMonths = 720;
inline constexpr int cmThreeMonths = 721;

// The OK button of a dialog.
inline constexpr int cmOk = 1;

// Menus.
inline constexpr int cmAbout = 12;
// Time Period, in the order of the periods 1..6.
inline constexpr int cmPastFourYears = 101;
inline constexpr int cmPastTwoYears = 102;
inline constexpr int cmPastYear = 103;
inline constexpr int cmPastSixMonths = 104;
inline constexpr int cmPastThreeMonths = 105;
inline constexpr int cmSinceFirstDraw = 106;
// The main window's help, one item for each main button.
inline constexpr int cmFrequencyAnalysesHelp = 109;
inline constexpr int cmRegressionAnalysesHelp = 110;
inline constexpr int cmConjunctionAnalysesHelp = 111;
inline constexpr int cmOverdueChartHelp = 112;
inline constexpr int cmFrequencyChartOverviewHelp = 113;
inline constexpr int cmPatternsHelp = 114;
inline constexpr int cmDataEntryOverviewHelp = 115;
inline constexpr int cmTrendGraphOverviewHelp = 116;
inline constexpr int cmSkippingHabitHelp = 117;
inline constexpr int cmRandomGeneratorHelp = 118;
inline constexpr int cmFirstMainHelp = cmFrequencyAnalysesHelp;
inline constexpr int cmLastMainHelp = cmRandomGeneratorHelp;
// Go Back and Go Forward: 100, 200, 300 and 500 draws.
inline constexpr int cmGoBack100 = 301;
inline constexpr int cmGoBack200 = 302;
inline constexpr int cmGoBack300 = 303;
inline constexpr int cmGoBack500 = 304;
inline constexpr int cmGoForward100 = 401;
inline constexpr int cmGoForward200 = 402;
inline constexpr int cmGoForward300 = 403;
inline constexpr int cmGoForward500 = 404;
// Number to Test: one item for each number 1..49.
inline constexpr int cmFirstNumber = 601;
inline constexpr int cmLastNumber = 649;
// Numbers above 49 of the games with a larger pool follow, up to 90.
inline constexpr int cmLastPoolNumber = 690;
constexpr int NumberToTestCommand(int number) { return cmFirstNumber + number - 1; }
// The help of the selectors and of the second-level views.
inline constexpr int cmFrequencyChartSelectHelp = 1131;
inline constexpr int cmFrequencyChartHelp = 1132;
inline constexpr int cmDataEntrySelectHelp = 1151;
inline constexpr int cmDataEntryHelp = 1152;
inline constexpr int cmTrendGraphSelectHelp = 1161;
inline constexpr int cmTrendGraphHelp = 1162;

// The Evidence view: its item in the main window's menu, its pages (buttons and menu items alike)
// and its help.
inline constexpr int cmEvidence = 1201;
inline constexpr int cmEvidenceTests = 1202;
inline constexpr int cmEvidenceNumbers = 1203;
inline constexpr int cmEvidenceBacktest = 1204;
inline constexpr int cmEvidenceHelp = 1205;
inline constexpr int cmEvidencePairs = 1206;
inline constexpr int cmEvidenceShape = 1207;
inline constexpr int cmEvidenceTicket = 1208;
// Game: one item for each known game, in the order they are listed.
inline constexpr int cmFirstGame = 1300;
inline constexpr int cmLastGame = 1399;
constexpr int GameCommand(int index) { return cmFirstGame + index; }

// The draws from outside, in the main window's menu: a file chosen in the desktop's own file
// chooser, the lottery's record downloaded, and the help on every way in (and on the keys).
inline constexpr int cmImportDraws = 1401;
inline constexpr int cmUpdateFromLottery = 1402;
inline constexpr int cmImportHelp = 1403;

// Private commands: the open view redraws one panel at once.
inline constexpr int cmDrawSelectorPanel = 11115;
inline constexpr int cmDrawPatternsPanel = 11116;
inline constexpr int cmDrawSkippingTable = 11117;
inline constexpr int cmDrawEntryStatus = 11118;

}  // namespace resources
