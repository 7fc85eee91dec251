/*
 * Instantiates the parser for both string types, compiling all its members here.
 */
#include "umbr/util/aMarkupParser.h"

template class aMarkupParser<std::string>;
template class aMarkupParser<std::u16string>;
