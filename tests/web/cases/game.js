'use strict';
module.exports = [];
module.exports.walkToMatch = async () => {};
