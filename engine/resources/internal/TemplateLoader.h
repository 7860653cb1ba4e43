#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Template.h"
#include "engine/resources/ResourceContext.h"
#include "engine/resources/internal/JsonDocument.h"

namespace tw::resources_internal {

/// Gives the template a child names with "template"; `where` locates that key for
/// errors. Throws ResourceError when it cannot.
using NestedTemplates = std::function<const Template&(std::string_view name, const std::string& where)>;

/// Builds the template a parsed file describes, with the unread-key check and the
/// object references resolved. Throws ResourceError.
std::unique_ptr<Template> BuildTemplate(const Json& document, const std::shared_ptr<ResourceContext>& context,
                                        std::string defaultName, const NestedTemplates& nested);

}  // namespace tw::resources_internal
