/*
 * Keeps the one installed services object in a function-local static, made on first use and null
 * until install() sets it.
 */
#include "LibraryServices.h"

namespace {
std::shared_ptr<LibraryStep1Services> &libraryStep1Services()
{
    static std::shared_ptr<LibraryStep1Services> services;
    return services;
}
} // namespace

void LibraryStep1Services::install(std::shared_ptr<LibraryStep1Services> services)
{
    libraryStep1Services() = std::move(services);
}

std::shared_ptr<LibraryStep1Services> LibraryStep1Services::installed()
{
    return libraryStep1Services();
}
