/*
 * Fills and tests a command record exchanged between processes. The setters write a command word,
 * two codes and a status, and they stamp the status time through the Status assignment.
 */
#include "types/records/ipc_command.h"

#include <ctime>

namespace TypesDll::Ipc {

void Command::clear() {
  clientName.clear();
  command.clear();
  parameters.clear();
  furtherText.clear();
  firstCode = 0;
  secondCode = 0;
  // The status is set directly, not through operator=, so statusTime keeps its old value.
  status = Cleared;
  setFlag = 0;
}

Command& Command::operator=(const Status& s) {
  status = s;
  // The record keeps the 32 bits of the clock that peers exchange.
  statusTime = static_cast<std::int32_t>(std::clock());
  return *this;
}

void Command::setCommand(const char* word, std::int32_t first, std::int32_t second) {
  firstCode = first;
  secondCode = second;
  *this = Ordinary;
  command = word;
  setFlag = 1;
}

void Command::setIsThereAnyCommand() {
  setCommand(kIsThereAnyCommand, 2, 1);
  // setCommand leaves the client and parameters alone, so this query empties them afterwards.
  clientName.clear();
  parameters.clear();
}

void Command::setNoCommand() { setCommand(kNoCommand, 1, 2); }
void Command::setNotClosedCommand() { setCommand(kNotClosedCommand, 1, 2); }
void Command::setNoOperation() { setCommand(kNoOperation, 0, 1); }
void Command::setGetFinished() { setCommand(kGetFinished, 0, 1); }

void Command::setCloseClientCommand(const std::string& client, bool flag) {
  clientName = client;
  firstCode = 1;
  secondCode = flag ? 1 : 2;
  *this = flag ? CloseClientFlagged : CloseClient;
  setFlag = 1;
}

bool Command::is(const char* word) const { return status == Ordinary && command == word; }

bool Command::isThereAnyCommand() const { return is(kIsThereAnyCommand); }
bool Command::isNoCommand() const { return is(kNoCommand); }
bool Command::isNotClosedCommand() const { return is(kNotClosedCommand); }
bool Command::isNoOperation() const { return is(kNoOperation); }
bool Command::isGetFinished() const { return is(kGetFinished); }

std::string Command::getCommandWithParameters() const {
  if (parameters.empty()) return command;
  return command + " " + parameters;
}

}  // namespace TypesDll::Ipc
