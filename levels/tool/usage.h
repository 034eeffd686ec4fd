// What brolk-levels accepts, written once: its --help texts and its manual page are both made
// from these entries, so the two never say different things.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace brolk::tool {

struct OptionHelp {
    std::string_view name;  // "--level N"
    std::string_view text;
};

struct ExampleHelp {
    std::string_view command;  // after "brolk-levels "
    std::string_view text;
};

struct CommandHelp {
    std::string_view name;
    std::string_view synopsis;  // the arguments after the command's name
    std::string_view summary;   // one line
    std::string_view text;      // paragraphs separated by "\n\n"
    std::span<const OptionHelp> options;
    ExampleHelp example;
};

// Every command of the tool, in the order the usage lists them.
std::span<const CommandHelp> commandHelps();
const CommandHelp* findCommandHelp(std::string_view name);

// Paragraphs that hold for every command: the move format, the level input and the exit codes.
std::string_view movesHelp();
std::string_view levelInputHelp();
std::string_view exitCodesHelp();

// "brolk-levels --help": every command with its synopsis and summary.
void printUsage(std::ostream& out);
// "brolk-levels COMMAND --help": that command's synopsis, text, options and example.
void printCommandHelp(std::ostream& out, const CommandHelp& command);
// The commands as manual page sections (man(7) macros), for the manual's COMMANDS section.
void writeManCommands(std::ostream& out);
// A paragraph in man(7) markup: escapes the characters that roff would read as requests.
void writeManText(std::ostream& out, std::string_view text);

}  // namespace brolk::tool
