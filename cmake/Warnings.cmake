# Project-wide compile settings, applied to every target through one interface library.
add_library(tagcarry_options INTERFACE)
target_compile_options(tagcarry_options INTERFACE -Wall -Wextra -Wpedantic)
if(TAGCARRY_WERROR)
  target_compile_options(tagcarry_options INTERFACE -Werror)
endif()
if(TAGCARRY_SANITIZE)
  target_compile_options(tagcarry_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tagcarry_options INTERFACE -fsanitize=address,undefined)
endif()
