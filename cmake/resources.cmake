# velmaro_resources(TARGET NAMESPACE NUMBER FILE [NUMBER FILE ...])
# Carries files inside a program as numbered raw-data resources, read by
# number through `NAMESPACE::resource(int)` (declared in common/resource.h's
# form: std::string_view resource(int number), empty for an unknown number).
function(velmaro_resources target ns)
  set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.S")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp")
  set(asm_text "    .section .rodata\n")
  set(table "")
  set(decls "")
  set(deps "")
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} number)
    list(GET args ${j} file)
    get_filename_component(file "${file}" ABSOLUTE)
    list(APPEND deps "${file}")
    set(sym "velmaro_${ns}_res_${number}")
    string(APPEND asm_text "    .global ${sym}_begin\n    .global ${sym}_end\n    .balign 16\n${sym}_begin:\n    .incbin \"${file}\"\n${sym}_end:\n")
    string(APPEND decls "extern \"C\" const char ${sym}_begin[];\nextern \"C\" const char ${sym}_end[];\n")
    string(APPEND table "    {${number}, ${sym}_begin, ${sym}_end},\n")
  endforeach()
  string(APPEND asm_text "    .section .note.GNU-stack,\"\",@progbits\n")
  file(GENERATE OUTPUT "${asm}" CONTENT "${asm_text}")
  file(GENERATE OUTPUT "${cpp}" CONTENT
"// Generated: the numbered resources of ${target}.
#include <string_view>
${decls}
namespace ${ns} {
namespace {
struct Entry { int number; const char* begin; const char* end; };
const Entry kEntries[] = {
${table}};
}  // namespace
std::string_view resource(int number) {
  for (const auto& e : kEntries)
    if (e.number == number) return {e.begin, static_cast<std::size_t>(e.end - e.begin)};
  return {};
}
}  // namespace ${ns}
")
  enable_language(ASM)
  set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${deps}")
  target_sources(${target} PRIVATE "${asm}" "${cpp}")
endfunction()
