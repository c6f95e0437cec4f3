// The page's own check of an input function of T, as it is typed: the grammar of --input, and the
// reason the program would give for refusing it (after "zorvant: input function 'FORMULA': "),
// found without the program.
//   sum     := product (("+" | "-") product)*
//   product := unary (("*" | "/") unary)*
//   unary   := ("-" | "+") unary | power
//   power   := atom ("^" unary)?
//   atom    := number | name | name "(" sum ("," sum)* ")" | "(" sum ")"
// Tokens are read one ahead, as the program reads them, so that of two faults the same one is
// named. Columns count characters from 1.
'use strict';

(() => {
  const kMaxLevels = 64;
  const kArguments = {
    sin: 1, cos: 1, tan: 1, atan: 1, exp: 1, log: 1, sqrt: 1, abs: 1, floor: 1, step: 1,
    min: 2, max: 2,
  };
  // A value rounds beyond the largest finite extended value from (2^65 - 1) * 2^16319 on.
  const kTooLarge = ((1n << 65n) - 1n) << 16319n;

  class Refused extends Error {}
  const refusedAt = (what, column) => new Refused(`${what} at column ${column}`);

  const isDigit = (c) => c >= '0' && c <= '9';
  const isLetter = (c) => (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');

  // The number's value rounds beyond the extended format's range.
  function tooLarge(text) {
    const [mantissa, exponentText] = text.split(/[Ee]/);
    const [whole, fraction = ''] = mantissa.split('.');
    const digits = (whole + fraction).replace(/^0+/, '');
    if (digits === '') return false;
    let exponent = BigInt(exponentText ?? '0') - BigInt(fraction.length);
    const magnitude = BigInt(digits.length) + exponent;  // the value is below 10^magnitude
    if (magnitude >= 4934n) return true;
    if (magnitude < 4932n) return false;
    const value = BigInt(digits);
    if (exponent >= 0n) return value * 10n ** exponent >= kTooLarge;
    exponent = -exponent;
    return value >= kTooLarge * 10n ** exponent;
  }

  class Reader {
    constructor(text) {
      this.text = text;
      this.position = 0;
      this.levels = 0;
      this.advance();
    }

    read() {
      if (this.token.kind === 'end') throw new Refused('empty');
      this.sum();
      if (this.token.kind !== 'end') throw refusedAt('operator or end expected', this.token.column);
    }

    // At least one digit at `i`: the index past the digits.
    digits(i) {
      if (i >= this.text.length || !isDigit(this.text[i])) throw refusedAt('digit expected', i + 1);
      return this.skipDigits(i);
    }

    skipDigits(i) {
      while (i < this.text.length && isDigit(this.text[i])) i += 1;
      return i;
    }

    numberEnd(i) {
      const text = this.text;
      if (text[i] === '.') {
        i = this.digits(i + 1);
      } else {
        i = this.skipDigits(i);
        if (text[i] === '.') i = this.skipDigits(i + 1);
      }
      if (text[i] === 'E' || text[i] === 'e') {
        i += 1;
        if (text[i] === '+' || text[i] === '-') i += 1;
        i = this.digits(i);
      }
      return i;
    }

    advance() {
      const text = this.text;
      while (this.position < text.length && (text[this.position] === ' ' || text[this.position] === '\t')) {
        this.position += 1;
      }
      const start = this.position;
      const column = start + 1;
      if (start === text.length) {
        this.token = { kind: 'end', column };
        return;
      }
      const c = text[start];
      if (isDigit(c) || c === '.') {
        this.position = this.numberEnd(start);
        this.token = { kind: 'number', text: text.slice(start, this.position), column };
        return;
      }
      if (isLetter(c)) {
        this.position += 1;
        while (this.position < text.length &&
               (isLetter(text[this.position]) || isDigit(text[this.position]))) {
          this.position += 1;
        }
        this.token = { kind: 'name', text: text.slice(start, this.position), column };
        return;
      }
      if (!'+-*/^(),'.includes(c)) throw refusedAt('unexpected character', column);
      this.position += 1;
      this.token = { kind: c, column };
    }

    at(kind) {
      return this.token.kind === kind;
    }

    enter(column) {
      this.levels += 1;
      if (this.levels > kMaxLevels) throw refusedAt('too deeply nested', column);
    }

    close() {
      if (!this.at(')')) throw refusedAt("')' expected", this.token.column);
      this.advance();
    }

    sum() {
      this.product();
      while (this.at('+') || this.at('-')) {
        this.advance();
        this.product();
      }
    }

    product() {
      this.unary();
      while (this.at('*') || this.at('/')) {
        this.advance();
        this.unary();
      }
    }

    unary() {
      if (!this.at('+') && !this.at('-')) {
        this.power();
        return;
      }
      this.enter(this.token.column);
      this.advance();
      this.unary();
      this.levels -= 1;
    }

    power() {
      this.atom();
      if (!this.at('^')) return;
      this.enter(this.token.column);
      this.advance();
      this.unary();
      this.levels -= 1;
    }

    atom() {
      const atom = this.token;
      if (atom.kind === 'number') {
        if (tooLarge(atom.text)) throw refusedAt('number too large', atom.column);
        this.advance();
      } else if (atom.kind === 'name') {
        this.advance();
        this.name(atom);
      } else if (atom.kind === '(') {
        this.enter(atom.column);
        this.advance();
        this.sum();
        this.close();
        this.levels -= 1;
      } else {
        throw refusedAt("number, name or '(' expected", atom.column);
      }
    }

    // T, PI or a function's call; the name is read already.
    name(name) {
      const lower = name.text.toLowerCase();
      if (lower === 't' || lower === 'pi') return;
      const wanted = Object.hasOwn(kArguments, lower) ? kArguments[lower] : undefined;
      if (wanted === undefined) throw refusedAt(`unknown name '${name.text}'`, name.column);
      if (!this.at('(')) throw refusedAt(`'(' expected after '${name.text}'`, this.token.column);
      this.enter(this.token.column);
      this.advance();
      this.sum();
      let count = 1;
      while (this.at(',')) {
        this.advance();
        this.sum();
        count += 1;
      }
      this.close();
      this.levels -= 1;
      if (count !== wanted) {
        throw refusedAt(`'${name.text}' takes ${wanted} argument${wanted === 1 ? '' : 's'},`,
                        name.column);
      }
    }
  }

  // The reason the formula is refused, or null when the program takes it.
  function formulaRefusal(text) {
    try {
      new Reader(text).read();
      return null;
    } catch (error) {
      if (error instanceof Refused) return error.message;
      throw error;
    }
  }

  // A field of blanks alone means the built-in function.
  const isBuiltIn = (text) => /^[ \t]*$/.test(text);

  const api = { formulaRefusal, isBuiltIn };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else window.zorvantFormula = api;
})();
