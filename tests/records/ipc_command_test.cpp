/*
 * Tests the IPC command record. Each setter writes a fixed command word and code pair under the
 * ordinary status, and each of the five queries answers true only for its own word under that
 * status. Assigning a status stamps the clock, clear resets everything but the status time, and
 * the command text joins word and parameters with one space. Tests start from a default command or
 * from `filled`, so a field a call leaves alone shows up with a known value.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "types/records/ipc_command.h"

namespace {

using TypesDll::Ipc::Command;

// Every field a setter might touch gets a value no setter writes: both codes 9 and non-empty
// texts. A field left unchanged is then plain to see.
Command filled() {
  Command c;
  c.clientName = "client";
  c.parameters = "a b";
  c.furtherText = "more";
  c.firstCode = 9;
  c.secondCode = 9;
  return c;
}

// Which of the five queries answer true, in the order of the setters' table.
std::string answers(const Command& c) {
  // One comparison checks all five queries; a command for which only isGetFinished answers true
  // gives "00001".
  std::string s;
  s += c.isThereAnyCommand() ? '1' : '0';
  s += c.isNoCommand() ? '1' : '0';
  s += c.isNotClosedCommand() ? '1' : '0';
  s += c.isNoOperation() ? '1' : '0';
  s += c.isGetFinished() ? '1' : '0';
  return s;
}

TEST(IpcCommand, Setters) {
  // Each row holds a member-function pointer to the setter, the word it must write, the expected
  // code pair, whether it blanks clientName and parameters, and the query string it must yield.
  struct Case {
    void (Command::*set)();
    const char* word;
    int firstCode;
    int secondCode;
    bool emptiesClientAndParameters;
    const char* answers;
  };
  const Case cases[] = {
      {&Command::setIsThereAnyCommand, "is_there_any_command", 2, 1, true, "10000"},
      {&Command::setNoCommand, "There_is_no_command", 1, 2, false, "01000"},
      {&Command::setNotClosedCommand, "Not_Closed_command", 1, 2, false, "00100"},
      {&Command::setNoOperation, "no_operation", 0, 1, false, "00010"},
      {&Command::setGetFinished, "get_finished", 0, 1, false, "00001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // A fresh filled copy for each row keeps one setter's effects out of the next row.
    Command command = filled();
    (command.*c.set)();
    EXPECT_EQ(command.command, c.word);
    EXPECT_EQ(command.firstCode, c.firstCode);
    EXPECT_EQ(command.secondCode, c.secondCode);
    EXPECT_EQ(command.status, Command::Ordinary);
    // Comparing with both Ordinary and 1 also pins the enumerator's numeric value.
    EXPECT_EQ(command.status, 1);
    EXPECT_EQ(command.setFlag, 1);
    // Only setIsThereAnyCommand empties clientName and parameters, and no setter touches
    // furtherText.
    EXPECT_EQ(command.clientName, c.emptiesClientAndParameters ? "" : "client");
    EXPECT_EQ(command.parameters, c.emptiesClientAndParameters ? "" : "a b");
    EXPECT_EQ(command.furtherText, "more");
    EXPECT_EQ(answers(command), c.answers);
  }
}

TEST(IpcCommand, CloseClientCommand) {
  struct Case {
    bool flag;
    int secondCode;
    int status;
  };
  // A true flag gives second code 1 and status 256, a false one gives 2 and 4. The first code is 1
  // in both cases.
  for (const Case& c : {Case{true, 1, 256}, Case{false, 2, 4}}) {
    SCOPED_TRACE(c.flag);
    Command command = filled();
    // The word is set beforehand to show that setCloseClientCommand leaves the command word and
    // parameters as they were.
    command.command = "no_operation";
    command.setCloseClientCommand("viewer", c.flag);
    EXPECT_EQ(command.clientName, "viewer");
    EXPECT_EQ(command.firstCode, 1);
    EXPECT_EQ(command.secondCode, c.secondCode);
    EXPECT_EQ(command.status, c.status);
    EXPECT_EQ(command.setFlag, 1);
    EXPECT_EQ(command.command, "no_operation");
    EXPECT_EQ(command.parameters, "a b");
    // The word matches, but the status is not the ordinary one.
    EXPECT_EQ(answers(command), "00000");
  }
}

TEST(IpcCommand, QueriesNeedTheOrdinaryStatusAndTheExactWord) {
  Command command;
  command.command = "get_finished";
  EXPECT_EQ(answers(command), "00000");  // status 0
  // Assigning a status enumerator to the whole command changes only its status here, which turns
  // the query for the stored word on.
  command = Command::Ordinary;
  EXPECT_EQ(answers(command), "00001");
  command = Command::CloseClient;
  EXPECT_EQ(answers(command), "00000");
  command = Command::Ordinary;
  // The near misses differ by case, a trailing space, a missing letter, or are empty, so any
  // answer other than "00000" would show an inexact match.
  for (const char* near : {"Get_finished", "get_finished ", "get_finishe", ""}) {
    command.command = near;
    EXPECT_EQ(answers(command), "00000") << '"' << near << '"';
  }
}

TEST(IpcCommand, StatusAssignmentStampsTheClock) {
  Command command;
  // statusTime is preset to -5 below, so a value at least `before` proves the assignment overwrote
  // it.
  const auto before = static_cast<std::int32_t>(std::clock());
  command.statusTime = -5;
  command = Command::CloseClientFlagged;
  EXPECT_EQ(command.status, 256);
  EXPECT_GE(command.statusTime, before);
  command.statusTime = -5;
  // The setters stamp the clock too, because they also set the ordinary status.
  command.setNoOperation();
  EXPECT_GE(command.statusTime, before);
}

TEST(IpcCommand, ClearKeepsOnlyTheStatusTime) {
  Command command = filled();
  // setNoCommand first makes the status and codes nonzero, so clear visibly resets them.
  command.setNoCommand();
  command.statusTime = 77;
  command.clear();
  EXPECT_EQ(command.statusTime, 77);
  EXPECT_EQ(command.status, Command::Cleared);
  EXPECT_EQ(command.firstCode, 0);
  EXPECT_EQ(command.secondCode, 0);
  EXPECT_EQ(command.setFlag, 0);
  EXPECT_EQ(command.clientName, "");
  EXPECT_EQ(command.command, "");
  EXPECT_EQ(command.parameters, "");
  EXPECT_EQ(command.furtherText, "");
}

TEST(IpcCommand, CommandWithParameters) {
  Command command;
  command.setGetFinished();
  // Empty parameters give the bare word with no trailing space. Otherwise one space goes before
  // the parameters, even when they are a single space ("get_finished" + " " + " ").
  command.parameters = "";
  EXPECT_EQ(command.getCommandWithParameters(), "get_finished");
  command.parameters = "12 x";
  EXPECT_EQ(command.getCommandWithParameters(), "get_finished 12 x");
  command.parameters = " ";
  EXPECT_EQ(command.getCommandWithParameters(), "get_finished  ");
}

}  // namespace
