# Every reader of a number from text left in the desk's windows, "file count: reason". A
# number the user types into a box is read by the box (desk/common/NumberBox.h), which holds
# the number loaded and reads typed text only whole; the readers below read what the program
# keeps, lists or was handed (a setting, a list's column, a code the server stores), or read a
# box with the one whole reader of typed text itself. The test architecture.NumberReaders
# (cmake/CheckNumberReaders.cmake) fails on a reader in a file without a row, and on a row
# whose file holds another count of them.
set(QV_NUMBER_READERS
  # Settings and values this machine keeps.
  "desk/mainwin/ServerCommands.cpp 1: the ShowLogon setting"
  "desk/mainwin/MainWindowSettings.cpp 1: a window size setting"
  "desk/reportwin/frmAnnotationLogic.cpp 1: a note window setting"
  "desk/reportwin/ViewerSettings.cpp 2: the viewer's settings"
  "desk/reportwin/PrintDlg.cpp 1: the printer settings kept"
  "desk/reportwin/Viewer.cpp 1: a font size the viewer hands over"
  "desk/reportwin/ReaderProcesses.cpp 1: a process id the system lists"
  # What the server stores or lists, shown or told apart, never typed.
  "desk/users/frmPasswordMaintLogic.cpp 1: a user's stored level"
  "desk/users/frmUserPropLogic.cpp 1: a user's stored level"
  "desk/profiles/frmImportProfileLogic.cpp 2: the stored record length and source code"
  "desk/profiles/frmImportProfilePropLogic.cpp 2: the stored source and carriage codes"
  "desk/profiles/frmReportArchiveLogic.cpp 1: the stored purge option"
  "desk/mainwin/IndexCommands.cpp 1: a custom index's listed id"
  "desk/mainwin/VersionRows.cpp 1: a listed version's size"
  "desk/search/frmMasterIndexVersionLogic.cpp 1: a listed match's column"
  "desk/search/frmIndexBrowseLogic.cpp 1: a listed index value shown as a number"
  "desk/search/PageList.cpp 1: a listed page"
  "desk/search/MailSelectedVersions.cpp 2: a listed page and version"
  "desk/search/frmCustomIndexLogic.cpp 2: a listed version and page"
  "desk/search/ResultRowCheck.cpp 1: a listed version"
  "desk/search/PrintSelectedVersions.cpp 1: a listed version"
  "desk/reportwin/frmGotoAnnotation.cpp 1: a listed page"
  "desk/reportwin/ReportExport.cpp 2: an export field's number kept in its list"
  # Boxes read with the one whole reader of typed text, where no number is loaded into them.
  "desk/reportwin/frmGotoPage.cpp 1: the page typed"
  "desk/reportwin/frmTextSearchLogic.cpp 2: the start column and length typed"
  "desk/export/ExportEditTexts.cpp 1: a field's row, column or length typed"
  "desk/export/ExportCodes.cpp 2: a field's place typed, past 32 bits kept for its refusal"
)
