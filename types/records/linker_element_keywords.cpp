/*
 * Lists the 93 linker element keywords in index order and hands them to the base class's fill.
 */
#include "types/records/linker_element_keywords.h"

#include <iterator>

namespace LinkerElement {

void Keywords::Init() const {
  // A keyword's index is its position in this table. Inserting or reordering entries shifts the
  // index of every keyword after the change, so new keywords belong at the end.
  static const char* const table[] = {
      "cel",   "ce",    "EL",   "E",    "T",     "I",    "TS",   "D",    "c",    "lt",
      "lw",    "ht",    "ho",   "fc",   "hp",    "nd",   "sh",   "uo",   "na",   "TN",
      "TP",    "TU",    "TWA",  "TLOCK", "TH",   "TARC", "TUSR", "TUSRS", "TSGN", "TACC",
      "TOPT",  "TOPTS", "TVO",  "TPO",  "TR",    "TOD",  "TWADE", "TSID", "PVO",  "PF",
      "PN",    "PE",    "PD",   "SI",   "SC",    "SRD",  "STD",  "SPSN", "SPN",  "SCP",
      "SCI",   "SCD",   "SRO",  "SN",   "SCAF",  "SSGBC", "SAO", "SMFI", "SMPF", "SSBC",
      "SGBC",  "SGRI",  "SGFT", "SCT",  "SHT",   "SGTT", "SDT",  "SCV",  "SVC",  "SINS",
      "STRI",  "STM",   "SPR",  "SSU",  "SICO",  "SID",  "SIG",  "SIC",  "SIR",  "SIW",
      "SIH",   "SHS",   "STS",  "SISR", "SLS",   "SES",  "SDS",  "SUI",  "SIWP", "SDOD",
      "SDOT",  "SOPD",  "SMOD",
  };
  // Stops the build when the table and the documented count of 93 disagree.
  static_assert(std::size(table) == 93);
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace LinkerElement
