#ifndef TYPES_RECORDS_IPC_COMMAND_H
#define TYPES_RECORDS_IPC_COMMAND_H

// The record that the application and a client process exchange to pass commands to each other:
// a status, a command word with its parameters, and the name of a client to close. The transport
// and the serialisation of the record belong to the host.

#include <cstdint>
#include <string>

#include "types/export.h"

namespace TypesDll::Ipc {

// The command words, compared exactly (case-sensitive).
inline constexpr char kIsThereAnyCommand[] = "is_there_any_command";
inline constexpr char kNoCommand[] = "There_is_no_command";
inline constexpr char kNotClosedCommand[] = "Not_Closed_command";
inline constexpr char kNoOperation[] = "no_operation";
inline constexpr char kGetFinished[] = "get_finished";

class TYPESDLL_API Command {
public:
  enum Status : std::int32_t {
    Cleared = 0,
    Ordinary = 1,  // every command word
    CloseClient = 4,
    CloseClientFlagged = 256,  // a close-client command given with its flag set
  };

  // Empties the texts and sets the codes, the status and the set flag to 0; the status time stays.
  void clear();
  // Sets the status and the status time to the current clock() value.
  Command& operator=(const Status& s);

  // Each sets its command word, its two codes, the ordinary status and the set flag.
  // setIsThereAnyCommand also empties the client name and the parameters; the others keep them.
  void setIsThereAnyCommand();
  void setNoCommand();
  void setNotClosedCommand();
  void setNoOperation();
  void setGetFinished();
  // Names the client to close: first code 1, second code 1 with `flag` and 2 without, status
  // CloseClientFlagged with `flag` and CloseClient without. The command word stays.
  void setCloseClientCommand(const std::string& client, bool flag);

  // True when the status is ordinary and the command is the word.
  bool isThereAnyCommand() const;
  bool isNoCommand() const;
  bool isNotClosedCommand() const;
  bool isNoOperation() const;
  bool isGetFinished() const;

  // The command, followed by one space and the parameters when there are any.
  std::string getCommandWithParameters() const;

  std::int32_t statusTime = 0;  // clock() when the status was last assigned
  Status status = Cleared;
  std::string clientName;
  std::int32_t firstCode = 0;
  std::int32_t secondCode = 0;
  std::string command;
  std::string parameters;
  std::int32_t setFlag = 0;
  std::string furtherText;  // emptied by clear(), otherwise the host's

private:
  void setCommand(const char* word, std::int32_t first, std::int32_t second);
  bool is(const char* word) const;
};

}  // namespace TypesDll::Ipc

#endif
