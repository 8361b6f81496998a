/*
 * Supplies the MEP keyword table: Init hands a fixed list of keyword strings to the base's fill,
 * and instance returns the single table built through filledOnce. A keyword's index is its
 * position in the list.
 */
#include "types/mep/keywords.h"

#include <iterator>

namespace TypesDll::MEP {

void Keywords::Init() const {
  // The array is static and holds string literals, so the pointers passed to fill stay valid for
  // the whole process. New keywords belong at the end, since an insertion shifts every later
  // index.
  static const char* const table[] = {
      "T",      "I",        "F",     "TS",      "CP",     "X",       "Y",      "W",      "H",
      "PT",     "SC",       "ST",    "PS",      "N",      "NL",      "NP",     "VP",     "FL",
      "CH",     "cel",      "ce",    "D",       "d",      "r",       "m",      "i",      "p",
      "n",      "o",        "t",     "E",       "EL",     "C",       "P",      "ci",     "hi",
      "S",      "SS",       "SR",    "Li",      "X_D",    "X_ID",    "X_L",    "X_AD",   "X_FF",
      "X_PF",   "X_PD",     "X_DL",  "X_A",     "X_FU",   "X_EL",    "X_FC",   "X_FD",   "X_FL",
      "X_J",    "X_G",      "X_CR",  "X_U",     "X_AC",   "X_SP",    "X_LC",   "X_CW",   "X_LM",
      "X_V",    "X_AL",     "X_AL1", "X_AL2",   "X_AL3",  "X_PFA",   "X_NP",   "X_PFS",  "X_SCM",
      "X_B",    "X_CL",     "X_PT",  "XC_AEL",  "XC_LSDFL", "XC_N",  "XC_PCCL", "XC_PCL", "XC_PECL",
      "XC_PEL", "XC_ASLPE", "XC_DF", "XC_DFP",  "XC_ECP", "XC_ELP",  "XC_SLC", "XC_TCP", "XC_TLP",
      "XC_M",   "XC_A",     "XC_AL", "XC_R",    "XC_IAL", "XC_V",    "XC_F",   "XC_MA",  "XC_MI",
      "XC_P",   "XC_I",     "XC_E",  "XC_T",    "XC_G",   "XC_ST",   "XC_PT",  "XC_IV",  "XC_DV",
      "XC_SV",  "XC_RO",    "XC_U",  "XC_AV",   "P_PP",   "P_HP",    "P_EP",   "P_CP",   "P_CO",
      "ESP",    "CE",       "fe",    "fu",      "ew",     "ed",      "si",     "hl",     "wl",
      "cq",     "ne",       "nen",   "ss",      "nfs",    "rgs",     "rgss",   "inT",    "outT",
      "bcID",   "bcIDs",    "LMP",
  };
  // Guards the count the header states; a change to the table must update both.
  static_assert(std::size(table) == 138);
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace TypesDll::MEP
