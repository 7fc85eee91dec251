/*
 * Builds the text of an archive error once, while the exception is constructed, so that what() can
 * hand out a pointer into a stored string without allocating. Some codes put the name between
 * quotes in the text; a name given with another code does not show there, but GetName still
 * returns it.
 */
#include "umbr/kernel/aSerializeException.h"

namespace aSerialize {

namespace {
std::string Describe(int code, const std::string& name)
{
    switch (code) {
    case EXC_OPERATION_NOT_FINISHED:
        return "The previous operation has not been finished.";
    case EXC_NO_OPERATION:
        return "There is no current operation.";
    case EXC_OPEN_FILE:
        return "Error opening file: '" + name + "'.";
    case EXC_CRC_FAILED:
        return "CRC failed in file: '" + name + "'.";
    case EXC_SIZE_TYPE:
        return "Error in size type, possible variables order violating.";
    case EXC_NO_MORE_DATA:
        return "There is no more data in saved object.";
    case EXC_DATA_NOT_CLAIMED:
        return "Not all data has been claimed from saved object.";
    case EXC_NO_MORE_CHILDREN:
        return "There are no more saved child objects.";
    case EXC_CHILDREN_NOT_CLAIMED:
        return "Not all child objects has been claimed from saved object.";
    case EXC_ENTITY_NOT_FOUND:
        return "Entity '" + name + "' not found.";
    case EXC_LOAD_OBJECT_NOT_EXIST:
        return "Load object '" + name + "' not exist.";
    case EXC_CREATE_FILE:
        return "Error creating file: '" + name + "'.";
    default:
        return "";
    }
}
} // namespace

// Describe reads the members, not the parameter, which has been moved from by then; this relies on
// m_description being declared last.
aSerializeException::aSerializeException(int code, std::string name)
    : m_code(code), m_name(std::move(name)), m_description(Describe(m_code, m_name))
{
}

std::string aSerializeException::GetDescription() const { return m_description; }

} // namespace aSerialize
