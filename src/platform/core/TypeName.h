#pragma once

#include <string>
#include <typeinfo>

/// The readable name of a type ("economy::CurrencyManager"), for messages.
std::string TypeName(const std::type_info& type);
