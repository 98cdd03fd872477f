# The code a start runs up to its first paint, placed first and side by side
# in a binary's code (cmake/first-paint-order.txt, written by
# bench/first-paint-order.sh). The kernel maps a binary's code a block of
# pages around each first touch: a start whose functions are spread over the
# whole binary maps nearly all of it, one whose functions are together maps
# the blocks that hold them. Each function is in a section of its own
# (-ffunction-sections), which LLVM's linker places in the list's order; a
# name the binary lacks (the other binary's, or one renamed since the list was
# written) is passed over. The sanitizer builds keep their own layout.
set(FISCORA_FIRST_PAINT_ORDER ${CMAKE_SOURCE_DIR}/cmake/first-paint-order.txt)

function(fiscora_order_for_first_paint target)
  if(FISCORA_HAVE_LLD AND NOT FISCORA_SANITIZE)
    target_link_options(${target} PRIVATE "LINKER:--symbol-ordering-file=${FISCORA_FIRST_PAINT_ORDER}"
                        "LINKER:--no-warn-symbol-ordering")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${FISCORA_FIRST_PAINT_ORDER})
  endif()
endfunction()
