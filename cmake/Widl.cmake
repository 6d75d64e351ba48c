# widl_generate(<idl> <basename>): header, identifiers (_i.c) and type library (.tlb)
# in the current binary dir. Sets <basename>_HEADER, <basename>_IID_SOURCE, <basename>_TLB.
set(WIDL_EXECUTABLE ${TRIPLET}-widl)
set(WIDL_INCLUDE /usr/include/wine/wine/windows)
set(WIDL_LIBDIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)

function(widl_generate idl base)
  set(out ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(
    OUTPUT ${out}/${base}.h ${out}/${base}_i.c ${out}/${base}.tlb
    COMMAND ${WIDL_EXECUTABLE} ${WIDL_TARGET_FLAG} -I${WIDL_INCLUDE} -L${WIDL_LIBDIR}
            -h -H ${out}/${base}.h -u -U ${out}/${base}_i.c -t -T ${out}/${base}.tlb
            ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${idl}
    COMMENT "widl ${idl}"
    VERBATIM)
  set(${base}_HEADER ${out}/${base}.h PARENT_SCOPE)
  set(${base}_IID_SOURCE ${out}/${base}_i.c PARENT_SCOPE)
  set(${base}_TLB ${out}/${base}.tlb PARENT_SCOPE)
endfunction()
