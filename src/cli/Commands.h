#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

// The commands of quorvane-cli, one function each; every window's commands live in a file of
// their own and are listed in Commands.cpp.
namespace quorvane::cli {

int cmdStatus(Context& context, const std::vector<std::string>& words);
int cmdSave(Context& context, const std::vector<std::string>& words);
int cmdCreate(Context& context, const std::vector<std::string>& words);
int cmdSetup(Context& context, const std::vector<std::string>& words);
int cmdEnrol(Context& context, const std::vector<std::string>& words);
int cmdChange(Context& context, const std::vector<std::string>& words);
int cmdDelete(Context& context, const std::vector<std::string>& words);
int cmdReenter(Context& context, const std::vector<std::string>& words);
int cmdDcFiles(Context& context, const std::vector<std::string>& words);
int cmdReadme(Context& context, const std::vector<std::string>& words);
int cmdShow(Context& context, const std::vector<std::string>& words);
int cmdPrint(Context& context, const std::vector<std::string>& words);
int cmdDraw(Context& context, const std::vector<std::string>& words);
int cmdResult(Context& context, const std::vector<std::string>& words);
int cmdImportResults(Context& context, const std::vector<std::string>& words);
int cmdImportPlayers(Context& context, const std::vector<std::string>& words);
int cmdInquiry(Context& context, const std::vector<std::string>& words);
int cmdPlayoff(Context& context, const std::vector<std::string>& words);
int cmdBracket(Context& context, const std::vector<std::string>& words);
int cmdRecover(Context& context, const std::vector<std::string>& words);
int cmdExport(Context& context, const std::vector<std::string>& words);
int cmdHistory(Context& context, const std::vector<std::string>& words);
int cmdRestore(Context& context, const std::vector<std::string>& words);
int cmdClock(Context& context, const std::vector<std::string>& words);
// show CODE projector [VIEW] [PAGE], which show hands on.
int cmdShowProjector(Context& context, const std::vector<std::string>& words);
int cmdSwap(Context& context, const std::vector<std::string>& words);
int cmdAudit(Context& context, const std::vector<std::string>& words);
int cmdReported(Context& context, const std::vector<std::string>& words);
int cmdAccept(Context& context, const std::vector<std::string>& words);
int cmdServe(Context& context, const std::vector<std::string>& words);

// The names of the reports that show (forShow) or print take, separated by ", ".
std::string reportList(bool forShow);
// The names of the reports of show (forShow) or print whose ARG is a round, separated by
// " and ".
std::string roundReportList(bool forShow);
// The names of the reports that export takes, separated by ", ".
std::string exportReportList();

}  // namespace quorvane::cli
